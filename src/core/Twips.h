#pragma once
// Twips, the unit of the windows' given sizes: 1440 per inch, 15 per pixel at
// 96 dpi. Qt scales logical pixels on high-density screens itself, so one
// pixel here is always 15 twips.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace core {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPixel = 15;

// Rounded to the nearest pixel.
inline int Px(int twips) { return int(std::lround(double(twips) / TwipsPerPixel)); }
inline int Twips(int pixels) { return pixels * TwipsPerPixel; }
inline QSize PxSize(int widthTwips, int heightTwips) { return QSize(Px(widthTwips), Px(heightTwips)); }
inline QRect PxRect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return QRect(Px(leftTwips), Px(topTwips), Px(widthTwips), Px(heightTwips));
}

} // namespace core
