#pragma once
// A scene's named backgrounds: the authored list becomes a name -> sprite table when the
// component starts. Switching by name is a hook for a later scene; nothing calls it yet.
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/MyBehaviour.h"

namespace Korvo {

struct Background {
    std::string name;
    engine::SpritePtr image;
};

class BackgroundChange : public MyBehaviour {
  public:
    std::vector<Background> backgrounds;
    std::map<std::string, engine::SpritePtr> backgroundDic;

    virtual void CreateBackgroundDictionary();
    virtual void ChangeBackground(const std::string& backgroundName);

  protected:
    void Start() override;
    void RegisterEvent() override {}
};

}  // namespace Korvo
