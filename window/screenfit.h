// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/fitvalues.h"

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;

// How large the window is laid out on a screen: at the design's size wherever the window,
// frame and title bar included, fits the screen's work area; else smaller by one factor,
// controls, fonts and pictures alike, so that it fits. Sizes are in logical pixels.
namespace window {

// The client area as designed: 15030 x 10905 twips at 96 dpi.
inline constexpr QSize DesignSize(fitvalues::DesignWidth, fitvalues::DesignHeight);

// A frame of title bar and borders where the real one is not known: before the window is
// first shown, and on Wayland, where no client learns it. Larger than the frames of GNOME,
// KDE Plasma, sway and Windows at their usual settings, so the window fits under any of them.
inline constexpr QMargins EstimatedFrame(4, 40, 4, 4);

// On Wayland no client learns the work area: this much of the output is left for a panel
// (GNOME's top bar is 32 px, a KDE Plasma panel 44, swaybar about 26).
inline constexpr int WaylandPanel = 48;

// The factor is in steps of a thousandth, rounded down (the same factor for the same
// screen, and never a pixel over), and at least a tenth.
inline constexpr int FactorSteps = fitvalues::FactorSteps; // 1000
inline constexpr qreal SmallestFactor = fitvalues::SmallestFactor; // 0.1

// What the window leaves free of its area: the logical sizes of area and frame are rounded
// from the screen's pixels, and must not add up to a pixel beyond the work area.
inline constexpr QSize FitSlack(fitvalues::Slack, fitvalues::Slack); // 2 x 2

// The largest factor, at most 1, in FactorSteps and at least SmallestFactor, at which the
// design's client area with the frame around it fits the area.
qreal fittingFactor(const QSize &area, const QMargins &frame);

// A design rectangle at the factor: each edge rounded on its own, so that neighbours stay
// neighbours and each side is within a pixel of the design's times the factor.
QRect scaledRect(const QRect &design, qreal factor);

// The area the window may take on the screen: the work area the desktop reports (the
// screen less its panels), or on Wayland the output less WaylandPanel.
QRect workArea(const QScreen &screen);

} // namespace window
