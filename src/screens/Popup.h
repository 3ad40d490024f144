#pragma once
// The base of every dialog: a clone of a template laid over the screen under the scene's
// "Canvas", with its own dimming layer behind it. Its animator's "Open" state grows it from zero
// scale when it appears; Close plays "Close", fades the layer out and destroys both once
// destroyTime has passed. Several popups may be open at once, each with its own layer.
// A template carries its own canvas that overrides sorting at BACKGROUND_ORDER, so that it is
// drawn over its layer and over every popup opened before it.
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MyBehaviour.h"

namespace Korvo {

class Popup : public MyBehaviour {
  public:
    static constexpr float OPEN_FADE_SECONDS = 0.4f;
    static constexpr float CLOSE_FADE_SECONDS = 0.2f;
    // The sorting order of the dimming layer's canvas (the popup's own canvas shares it and is
    // drawn after its layer).
    static constexpr int BACKGROUND_ORDER = 100;

    // Adds the dimming layer and fades it in.
    virtual void Open();
    // Closes the popup; a second call while it closes does nothing, so it is destroyed once.
    void Close();
    bool IsClosing() const { return closing_; }

    // Colour of the dimming layer.
    engine::Color backgroundColor{0.02f, 0.03f, 0.06f, 0.62f};
    // Seconds between Close and destruction, so the closing animation can play.
    float destroyTime = 0.3f;
    // The dimming layer, made when the popup opens.
    engine::Ref<engine::GameObject> m_background;

  protected:
    void OnDestroy() override;

  private:
    void AddBackground();
    engine::Routine DestroyAfterDelay();

    engine::Tween::Ptr fade_;
    bool closing_ = false;
};

}  // namespace Korvo
