#pragma once

// Something built once, on its creation or on the first explicit Init(), whichever comes first.
class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual bool Initialized() const = 0;
    virtual void Init() = 0;
};
