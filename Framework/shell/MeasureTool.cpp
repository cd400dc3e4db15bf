#include "shell/MeasureTool.h"

#include "scene/DebugDraw.h"

#include <cmath>
#include <cstdio>

namespace
{
const float kLineWidth = 2.0f;
const float kEndSize = 6.0f;
// The label starts this far right of the line's end and its baseline as far above, in pixels.
const int kLabelOffset = 10;
}

const b2Color MeasureTool::kColor(0.2f, 1.0f, 1.0f);

void MeasureTool::Toggle()
{
	m_armed = !m_armed;
	m_dragging = false;
	m_shown = false;
}

void MeasureTool::Clear()
{
	m_armed = false;
	m_dragging = false;
	m_shown = false;
}

bool MeasureTool::Press(const b2Vec2& p)
{
	if (!m_armed)
	{
		m_shown = false;
		return false;
	}
	m_armed = false;
	m_dragging = true;
	m_shown = true;
	m_start = p;
	m_end = p;
	return true;
}

bool MeasureTool::Drag(const b2Vec2& p)
{
	if (m_dragging)
	{
		m_end = p;
	}
	return m_dragging;
}

bool MeasureTool::Release(const b2Vec2& p)
{
	if (!Drag(p))
	{
		return false;
	}
	m_dragging = false;
	return true;
}

std::string MeasureTool::Text(const b2Vec2& a, const b2Vec2& b)
{
	const b2Vec2 d = b - a;
	const float length = d.Length();
	char text[128];
	if (length == 0.0f)
	{
		snprintf(text, sizeof(text), "0 m");
	}
	else
	{
		const double degrees = std::atan2(d.y, d.x) * 180.0 / b2_pi;
		snprintf(text, sizeof(text), "%.4g m, %.2f degrees (dx %.4g, dy %.4g)", length, degrees, d.x, d.y);
	}
	return text;
}

void MeasureTool::Draw(DebugDraw& draw) const
{
	if (!m_shown || !draw.IsDrawing())
	{
		return;
	}
	draw.DrawLine(m_start, kColor, m_end, kColor, kLineWidth);
	draw.DrawRoundDot(m_start, kEndSize, kColor);
	draw.DrawRoundDot(m_end, kEndSize, kColor);

	// The label beside the line's end, kept within the view; far out of it the end's pixel is
	// held to a range an int holds.
	const DrawList::View& view = draw.GetTarget()->GetView();
	const b2Vec2 size = view.upper - view.lower;
	if (view.width <= 0 || view.height <= 0 || !(size.x > 0.0f) || !(size.y > 0.0f))
	{
		return;
	}
	const float u = b2Clamp((m_end.x - view.lower.x) / size.x, -1.0f, 2.0f);
	const float v = b2Clamp((view.upper.y - m_end.y) / size.y, -1.0f, 2.0f);
	const std::string text = Text(m_start, m_end);
	const int width = static_cast<int>(text.size()) * DebugDraw::kCharAdvance;
	// In the text pixels the label is laid out in, which the UI scale draws larger.
	const int viewWidth = view.TextWidth();
	const int viewHeight = static_cast<int>(static_cast<float>(view.height) / view.textScale);
	int x = static_cast<int>(u * static_cast<float>(viewWidth)) + kLabelOffset;
	int y = static_cast<int>(v * static_cast<float>(viewHeight)) - kLabelOffset;
	x = b2Max(5, b2Min(x, viewWidth - width - 5));
	y = b2Max(DebugDraw::kLineHeight, b2Min(y, viewHeight - 5));
	draw.DrawLabel(x, y, "%s", text.c_str());
}
