#pragma once
// Device vibration. A desktop has no vibrator: each request is logged and counted.
namespace engine {

class Vibration final {
  public:
    static void Vibrate(int milliseconds = 50);
    static int count();
    static int lastMilliseconds();
    static void Reset();
};

}  // namespace engine
