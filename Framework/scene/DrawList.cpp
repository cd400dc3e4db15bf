#include "DrawList.h"

void DrawList::Clear()
{
	m_triangles.clear();
	m_lines.clear();
	m_points.clear();
	m_stretches.clear();
}

bool DrawList::HasOpenStretch() const
{
	size_t triangles = 0, lines = 0, points = 0;
	if (!m_stretches.empty())
	{
		triangles = m_stretches.back().triangleEnd;
		lines = m_stretches.back().lineEnd;
		points = m_stretches.back().pointEnd;
	}
	return m_triangles.size() > triangles || m_lines.size() > lines || m_points.size() > points;
}

void DrawList::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
	m_triangles.push_back(a);
	m_triangles.push_back(b);
	m_triangles.push_back(c);
}

void DrawList::AddLine(const SizedVertex& a, const SizedVertex& b)
{
	m_lines.push_back(a);
	m_lines.push_back(b);
}

void DrawList::AddPoint(const SizedVertex& p)
{
	m_points.push_back(p);
}

void DrawList::AddLabel(int x, int y, const char* text)
{
	EndStretch(true, x, y, text);
}

void DrawList::Cut()
{
	// A flush with nothing to draw changes nothing.
	if (HasOpenStretch())
	{
		EndStretch(false, 0, 0, "");
	}
}

void DrawList::EndStretch(bool labelled, int x, int y, const char* text)
{
	m_stretches.push_back(
		Stretch{m_triangles.size(), m_lines.size(), m_points.size(), m_view, labelled, Label{x, y, text}});
}

std::vector<DrawList::Stretch> DrawList::Stretches() const
{
	std::vector<Stretch> stretches = m_stretches;
	if (HasOpenStretch())
	{
		stretches.push_back(Stretch{m_triangles.size(), m_lines.size(), m_points.size(), m_view, false, Label{0, 0, ""}});
	}
	return stretches;
}
