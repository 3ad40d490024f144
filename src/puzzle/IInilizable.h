#pragma once

// The camera sizer's own once-only initialisation contract (same shape as IInitializable).
class IInilizable {
  public:
    virtual ~IInilizable() = default;
    virtual bool Initialized() const = 0;
    virtual void Init() = 0;
};
