#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ILevel.h"
#include "core/Level.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Korvo::Strakka::LevelEditor {

// Tells the author, as the figure on the board changes, whether it is a good level: the
// validator's problems, or once it is sound, the grader's difficulty and the odd points. The
// same validator and grader as the level tool, so the two never disagree.
class LevelVerdict final : public engine::Component {
  public:
    // The level on the board, asked for every frame; the verdict is worked out again only when
    // its points or path changed.
    void Wire(std::function<::Level()> source, engine::Text* text);

    // The verdict's lines for a level: its problems, or its grade and odd points.
    static std::vector<std::string> Describe(const ILevel& level);
    // Points where an odd number of the path's segments meet (a one-stroke figure has 0 or 2).
    static int OddPoints(const ILevel& level);

    const std::vector<std::string>& Lines() const { return _lines; }
    // Whether the verdict shown was worked out for exactly this figure (points and path).
    bool Checked(const ILevel& level) const;

  protected:
    void Update() override;

  private:
    std::function<::Level()> _source;
    engine::Ref<engine::Text> _text;
    std::vector<Vector2Int> _lastPoints;
    std::vector<std::int32_t> _lastLine;
    bool _shown = false;
    std::vector<std::string> _lines;
};

}  // namespace Korvo::Strakka::LevelEditor
