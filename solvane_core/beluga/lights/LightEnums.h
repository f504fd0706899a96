#pragma once

namespace Solvane::Beluga
{
// Every enumeration is stored and written as its integer value; the editors list the labels in value order.

enum class GridType : int { Full = 0, Square = 1 };

enum class FlipType : int { Horizontal = 0, Vertical = 1, DiagonalPlus = 2, DiagonalMinus = 3 };

enum class RotateType : int { Rotate90 = 0, Rotate180 = 1, Rotate270 = 2 };

enum class BlendingType : int { Normal = 0, Screen = 1, Multiply = 2, Mask = 3 };

enum class ClearType : int { Lights = 0, Multi = 1, Both = 2 };

enum class HoldType : int { Trigger = 0, Minimum = 1, Infinite = 2 };

enum class CopyType : int { Static = 0, Animate = 1, Interpolate = 2, RandSingle = 3, RandLoop = 4 };

enum class PlaybackType : int { Mono = 0, Poly = 1, Loop = 2 };

enum class FadePlaybackType : int { Mono = 0, Loop = 1 };

/** The curve of one gap between two colour stops of a Fade, 0..6. */
using FadeType = int;

enum class MultiType : int { Forward = 0, Backward = 1, Random = 2, RandomPlus = 3, Key = 4 };

/** Why an operator is cloned: duplicated in place, or copied to a clipboard. The copy is the same. */
enum class PurposeType : int { Duplicate = 0, Clipboard = 1 };
} // namespace Solvane::Beluga
