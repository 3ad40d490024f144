/*
 * Paces frames in the Limiter routine and counts them in Update, which refreshes the label once
 * per polling interval. Start turns vsync off and hands the engine maxRate as its target, then
 * takes the clock reading from which the limiter's deadlines are built.
 */
#include "framework/FPSDisplay.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

void FPSDisplay::Start() {
    if (fpsText) fpsText->gameObject().SetActive(false);
    engine::Application::SetVSync(false);
    engine::Application::SetTargetFrameRate(maxRate);
    currentFrameTime = engine::Engine::Current().clock().Monotonic();
    StartRoutine(Limiter());
}

engine::Routine FPSDisplay::Limiter() {
    for (;;) {
        co_await engine::EndOfFrame{};
        engine::Clock& clock = engine::Engine::Current().clock();
        // Steps from the previous deadline rather than from the current time, so small delays in
        // waking do not add up.
        currentFrameTime += 1.0 / targetFrameRate;
        // Sleep in whole milliseconds to 10 ms short of the frame's end, then spin the rest:
        // a sleep alone wakes too late to hold the rate.
        const double sleep = currentFrameTime - clock.Monotonic() - 0.01;
        // With 15.7 ms left, 5.7 ms remain after the margin; it sleeps 5 ms and spins the rest.
        if (sleep > 0) clock.Sleep(std::floor(sleep * 1000.0) / 1000.0);
        clock.SpinUntil(currentFrameTime);
    }
}

void FPSDisplay::Update() {
    time += engine::Time::deltaTime();
    ++frameCount;
    if (time >= pollingTime) {
        // Divides by the time really elapsed, not by pollingTime: 31 frames in 0.516 s give 60.
        const int fps = engine::Mathf::RoundToInt(static_cast<float>(frameCount) / time);
        lastText_ = Format(fps);
        if (fpsText) fpsText->SetText(lastText_);
        frameCount = 0;
        // Carries the excess into the next interval, here 0.016 s of 0.516 s.
        time -= pollingTime;
    }
}

std::string FPSDisplay::Format(int fps) const {
    std::string out = display;
    const std::string value = std::to_string(fps);
    for (std::size_t at = out.find("{0}"); at != std::string::npos;
         at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}
