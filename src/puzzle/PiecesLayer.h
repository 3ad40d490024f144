#pragma once
// The object layer the board's pieces live on, so a cursor finds them with one physics query. The
// game names it for the engine at start-up (scenes/GameSetup).
namespace Korvo::Strakka {

inline constexpr int kPiecesLayer = 9;
inline constexpr const char* kPiecesLayerName = "Pieces";
// The layer as a mask, for physics queries.
inline constexpr int kPiecesMask = 1 << kPiecesLayer;

}  // namespace Korvo::Strakka
