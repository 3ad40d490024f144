#pragma once
// Lays the children out in cells of cellSize, left to right and top to bottom, in a fixed
// number of columns or as many as fit the padded width; the block of columns is aligned by
// childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s) {
        cellSize_ = s;
        SettingsChanged();
    }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) {
        spacing_ = s;
        SettingsChanged();
    }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) {
        constraint_ = c;
        SettingsChanged();
    }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) {
        constraintCount_ = n < 1 ? 1 : n;
        SettingsChanged();
    }
    // The number of columns at a padded width.
    int ColumnsFor(float innerWidth) const;

  protected:
    float Arrange(const std::vector<RectTransform*>& children, Vector2 inner) override;

  private:
    Vector2 cellSize_{100.f, 100.f};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
