/*
 * Keeps the panel's scale and width in range and works out its share of a window. A fixed panel
 * skips the window limits.
 */
#include "shell/PanelLayout.h"

#include <box2d/box2d.h>

#include <cmath>

float PanelLayout::Clamped(float scale)
{
	// NaN fails the comparison and so falls to the least scale.
	return scale >= kLeastScale ? b2Min(scale, kGreatestScale) : kLeastScale;
}

void PanelLayout::SetScale(float scale)
{
	scale = Clamped(scale);
	// Within the widths a panel event holds, as a width dragged is.
	const long width = std::lround(static_cast<float>(m_width) * scale / m_scale);
	m_width = static_cast<int>(b2Clamp(width, 1L, static_cast<long>(kMaxWidth)));
	m_scale = scale;
}

void PanelLayout::Set(int width, bool shown)
{
	m_width = b2Clamp(width, 1, kMaxWidth);
	m_shown = shown;
}

void PanelLayout::Start(float scale, int width, bool shown)
{
	m_scale = Clamped(scale);
	Set(width, shown);
}

void PanelLayout::Fix()
{
	m_fixed = true;
	Start(1.0f, kWidth, true);
}

int PanelLayout::Columns(int windowWidth) const
{
	if (m_fixed)
	{
		return kWidth;
	}
	return m_shown ? Dragged(m_width, windowWidth) : 0;
}

int PanelLayout::Dragged(int width, int windowWidth) const
{
	const int narrowest = static_cast<int>(std::lround(kNarrowest * m_scale));
	const int widest = static_cast<int>(kShare * static_cast<float>(windowWidth));
	// In a window 210 wide at scale 1, widest is 94, so the lower bound drops from 120 to 94.
	return b2Max(b2Min(width, widest), b2Min(narrowest, widest));
}

int PanelLayout::TextPixels(int pixels) const
{
	return static_cast<int>(static_cast<float>(pixels) / m_scale);
}

int PanelLayout::ClickPixels() const
{
	return static_cast<int>(std::lround(static_cast<float>(kClickPixels) * m_scale));
}
