#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ILevel.h"

// A level as a value: copies own their lists, so later changes to the source never reach it.
class Level final : public ILevel {
  public:
    // No number, no icon, and no lists (absent, not empty).
    Level() = default;
    Level(std::int32_t levelNo, std::string pieceIcon, std::vector<Vector2Int> points,
          std::vector<std::int32_t> lines);
    explicit Level(const ILevel& other);

    const std::vector<Vector2Int>& Points() const override;
    const std::vector<std::int32_t>& Line() const override;
    std::int32_t LevelNo() const override { return _levelNo; }
    const std::string& PieceIcon() const override { return _pieceIcon; }
    const std::string& Name() const override { return _name; }
    bool HasPointList() const override { return _points.has_value(); }
    bool HasLineList() const override { return _lines.has_value(); }

    void SetLevelNo(std::int32_t levelNo) { _levelNo = levelNo; }
    void SetName(std::string name) { _name = std::move(name); }

    friend bool operator==(const Level& a, const Level& b) {
        return a._levelNo == b._levelNo && a._name == b._name && a._pieceIcon == b._pieceIcon &&
               a._points == b._points && a._lines == b._lines;
    }

  private:
    std::int32_t _levelNo = 0;
    std::string _name;
    std::string _pieceIcon;
    std::optional<std::vector<Vector2Int>> _points;
    std::optional<std::vector<std::int32_t>> _lines;
};
