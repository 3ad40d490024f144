#pragma once

// Where a shown-and-hidden panel is in its cycle.
enum class ShowState { ShowAnimation = 0, Show = 1, HideAnimation = 2, Hide = 3 };
