#include "shell/Shell.h"

#include "base/Counted.h"
#include "base/WorldIndex.h"
#include "document/Tavrel.h"
#include "scene/BodyPicker.h"
#include "scene/DebugDraw.h"
#include "scene/ForceDrawing.h"
#include "scene/NonFiniteBodies.h"
#include "scene/Test.h"
#include "scenes/document/DocumentScene.h"
#include "shell/CommandLine.h"
#include "shell/WorldEdit.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace
{
// Two paths name one document when they lead to the same file.
std::string SameFileKey(const std::string& path)
{
	std::error_code error;
	std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
	return error ? path : canonical.string();
}

// A saved world carries the names the scene's reader gave its bodies, fixtures and joints,
// and those the user gave.
void CopyNames(const NameStore& from, b2World* world, NameStore* to)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		std::string name = from.bodyName(body);
		if (!name.empty())
		{
			to->nameBody(body, name);
		}
		for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
		{
			name = from.fixtureName(fixture);
			if (!name.empty())
			{
				to->nameFixture(fixture, name);
			}
		}
	}
	for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext())
	{
		std::string name = from.jointName(joint);
		if (!name.empty())
		{
			to->nameJoint(joint, name);
		}
	}
}
}

Shell::Shell() : m_forceScale(ForceDrawing::kDefaultScale)
{
	Start();
}

Shell::Shell(const RunSettings& settings) : m_settings(settings), m_forceScale(ForceDrawing::kDefaultScale)
{
	Start();
	m_settings.cameraCenter = settings.cameraCenter;
	ApplyProjection();
}

void Shell::Start()
{
	m_registryCount = CountScenes();
	m_sceneCount = m_registryCount;
	CreateScene(b2Clamp(m_sceneIndex, 0, m_sceneCount - 1));
	Reshape(m_windowWidth, m_windowHeight);
	ResetCamera();
}

Shell::~Shell()
{
	delete m_scene;
}

bool Shell::TakeArguments(int argc, char** argv)
{
	m_owner.Check("Shell::TakeArguments");
	CommandLine line = CommandLine::Parse(argc, argv);
	int status = line.Report();
	if (status >= 0)
	{
		m_exitStatus = status;
		return false;
	}
	for (const std::string& path : line.m_documents)
	{
		ListDocument(path);
	}
	if (!line.m_documents.empty())
	{
		OpenListedDocument(line.m_documents.front());
	}
	return true;
}

void Shell::Tell(const SessionEvent& event)
{
	if (m_observer != nullptr)
	{
		m_observer->Received(event);
	}
}

void Shell::Reshape(int width, int height)
{
	m_owner.Check("Shell::Reshape");
	if (width != m_windowWidth || height != m_windowHeight)
	{
		Tell(SessionEvent::Pixel(SessionEvent::e_size, width, height));
	}
	m_windowWidth = width;
	m_windowHeight = height;
	m_camera.SetViewport(0, 0, width - kPanelWidth, height);
	ApplyProjection();
}

void Shell::SetDrawTarget(DrawList* list)
{
	m_owner.Check("Shell::SetDrawTarget");
	if (list == m_target)
	{
		return;
	}
	m_target = list;
	m_scene->SetDrawTarget(list);
	ApplyProjection();
}

void Shell::ApplyProjection()
{
	b2Vec2 lower, upper;
	m_camera.Bounds(m_settings.cameraCenter, &lower, &upper);
	m_scene->GetDraw().SetView(m_camera.m_viewportX, m_camera.m_viewportY, m_camera.m_viewportWidth,
					   m_camera.m_viewportHeight, lower, upper);
}

void Shell::ResetCamera()
{
	m_camera.m_zoom = m_scene->GetStartZoom();
	m_settings.cameraCenter = m_scene->GetStartCenter();
	const DocumentScene* document = dynamic_cast<const DocumentScene*>(m_scene);
	if (document != nullptr)
	{
		float ratio = static_cast<float>(m_camera.m_viewportWidth) / static_cast<float>(m_camera.m_viewportHeight);
		document->FitView(ratio, &m_settings.cameraCenter, &m_camera.m_zoom);
	}
	ApplyProjection();
}

bool Shell::CreateScene(int index)
{
	Test* scene = nullptr;
	if (index < m_registryCount)
	{
		// The old scene goes before the new one is built.
		delete m_scene;
		m_scene = nullptr;
		scene = sceneTable[index].create();
	}
	else
	{
		// A document is read first: one that cannot be built leaves the running scene be.
		std::string notice;
		scene = DocumentScene::Open(m_documents[index - m_registryCount], &notice, m_readProgress);
		ShowNotice(notice);
		if (scene == nullptr)
		{
			return false;
		}
		delete m_scene;
	}
	m_scene = scene;
	m_scene->SetDrawTarget(m_target);
	++m_scenesMade;
	m_sceneIndex = index;
	m_chosenIndex = index;
	m_stepFrom = index;
	if (!m_documentNameEdited)
	{
		m_documentName = DocumentNameFor(SceneName(index));
	}
	return true;
}

int Shell::ListDocument(const std::string& path)
{
	auto listed = m_documentFiles.emplace(SameFileKey(path), m_sceneCount);
	if (listed.second)
	{
		m_documents.push_back(path);
		m_sceneCount = m_registryCount + static_cast<int>(m_documents.size());
	}
	return listed.first->second;
}

bool Shell::OpenDocument(const std::string& path)
{
	m_owner.Check("Shell::OpenDocument");
	Tell(SessionEvent::Named(SessionEvent::e_open, path));
	return OpenListedDocument(path);
}

bool Shell::OpenListedDocument(const std::string& path)
{
	if (path.empty())
	{
		ShowNotice("Name a document to open");
		return false;
	}
	// A document that fails stays listed, as one named on the command line does, so its
	// author can mend the file and choose it again.
	int index = ListDocument(path);
	m_stepFrom = index;
	if (!CreateScene(index))
	{
		return false;
	}
	// The name typed to open a document is not where its simulated state should go.
	m_documentNameEdited = false;
	m_documentName = DocumentNameFor(SceneName(index));
	ResetCamera();
	return true;
}

bool Shell::SaveWorld()
{
	m_owner.Check("Shell::SaveWorld");
	Tell(SessionEvent::Named(SessionEvent::e_save, m_documentName));
	return Save();
}

bool Shell::Save()
{
	// A name typed without an extension is a document all the same.
	std::string path = m_documentName;
	if (!path.empty() && path.find('.', path.rfind('/') + 1) == std::string::npos)
	{
		path += ".json";
	}
	if (!m_savesDocuments)
	{
		ShowNotice("A replay saves no documents");
		return false;
	}
	if (path.empty())
	{
		ShowNotice("Name a file to save the world to");
		return false;
	}
	b2World* world = m_scene->GetWorld();
	Tavrel writer(m_readableFloats);
	if (m_scene->GetNames() != nullptr)
	{
		CopyNames(*m_scene->GetNames(), world, &writer.names());
	}
	m_scene->LeaveOutScaffolding(writer);
	std::string why;
	if (!writer.saveToFile(world, path.c_str(), &why))
	{
		ShowNotice("Could not save " + path + ": " + why);
		return false;
	}
	std::string saved = "Saved " + Counted(writer.bodiesWritten(), "body", "bodies") + " and " +
						Counted(writer.jointsWritten(), "joint", "joints") + " to " + path;
	std::cout << saved << "\n" << std::flush;
	ShowNotice(saved);
	return true;
}

std::string Shell::PlainName(const std::string& name)
{
	std::string plain = name;
	for (char& c : plain)
	{
		bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
		c = kept ? c : '_';
	}
	return plain;
}

std::string Shell::DocumentNameFor(const std::string& sceneName)
{
	return PlainName(sceneName) + ".json";
}

std::string Shell::SceneName(int index) const
{
	if (index < m_registryCount)
	{
		return sceneTable[index].name;
	}
	return DocumentScene::Caption(m_documents[index - m_registryCount]);
}

std::vector<std::string> Shell::WrapText(const std::string& text, int columns)
{
	const size_t width = static_cast<size_t>(std::max(columns, 1));
	std::vector<std::string> lines;
	size_t start = 0;
	while (text.size() - start > width)
	{
		// The last space that keeps the line within the width; a longer word is cut.
		size_t space = text.rfind(' ', start + width);
		if (space == std::string::npos || space <= start)
		{
			lines.push_back(text.substr(start, width));
			start += width;
			continue;
		}
		lines.push_back(text.substr(start, space - start));
		start = space + 1;
	}
	lines.push_back(text.substr(start));
	return lines;
}

std::vector<std::pair<int, std::string>> Shell::PlaceNotice(const std::vector<std::string>& lines, int width, int y)
{
	const int columns = (width - 2 * kNoticeX) / kCharAdvance;
	std::vector<std::pair<int, std::string>> placed;
	for (const std::string& line : lines)
	{
		for (std::string& part : WrapText(line, columns))
		{
			placed.emplace_back(0, std::move(part));
		}
	}
	int lineY = y - static_cast<int>(placed.size() - 1) * kNoticeLineHeight;
	for (auto& line : placed)
	{
		line.first = lineY;
		lineY += kNoticeLineHeight;
	}
	return placed;
}

void Shell::ShowNotice(const std::string& text)
{
	m_owner.Check("Shell::ShowNotice");
	m_notice = text;
	m_noticeFramesLeft = text.empty() ? 0 : kNoticeFrames;
}

const std::string& Shell::Notice() const
{
	static const std::string none;
	return m_noticeFramesLeft > 0 ? m_notice : none;
}

void Shell::StepScene()
{
	m_owner.Check("Shell::StepScene");
	StepWorld();
	DrawText();
}

void Shell::StepWorld()
{
	m_owner.Check("Shell::StepWorld");
	if (m_observer != nullptr)
	{
		m_observer->FrameStarting();
	}
	m_scene->SetTextLine(30);
	// The frame is drawn in the view as it stands, whatever changed it since the last one.
	ApplyProjection();
	b2Vec2 oldCenter = m_settings.cameraCenter;
	// A single step asked for while paused lapses when the simulation runs on instead.
	if (!m_settings.paused)
	{
		m_settings.stepPending = 0;
	}
	// A body dragged while the view moves (a scene following it, the keys) is pulled to
	// where the cursor points now, not to where it pointed before the view moved.
	if (m_leftButtonDown)
	{
		m_scene->MouseMoved(PixelToWorld(m_mouseX, m_mouseY));
	}

	m_scene->ShowForces(m_forcesShown, m_forceScale);
	++m_frame;
	const int stepsBefore = m_scene->GetStepsTaken();
	m_scene->Step(&m_settings);
	m_frameStepped = m_scene->GetStepsTaken() != stepsBefore;
	if (m_frameStepped)
	{
		m_plots.Sample(m_frame, *m_scene, PlottedBody());
		PauseIfNotFinite();
	}

	// A scene that follows a body gets the new projection from the next frame on.
	if (oldCenter.x != m_settings.cameraCenter.x || oldCenter.y != m_settings.cameraCenter.y)
	{
		ApplyProjection();
	}
	if (m_observer != nullptr)
	{
		m_observer->SceneStepped();
	}
}

void Shell::PauseIfNotFinite()
{
	const std::string bodies = NonFiniteBodies(m_scene->GetWorld(), m_scene->GetNames());
	if (bodies.empty())
	{
		return;
	}
	m_settings.paused = 1;
	const std::string text = "Paused at frame " + std::to_string(m_frame) + ": the step left " + bodies +
							 " without a finite position or velocity";
	std::cout << text << "\n" << std::flush;
	ShowNotice(text);
}

void Shell::DrawText()
{
	m_owner.Check("Shell::DrawText");
	m_scene->DrawCaption(5, 15, SceneName(m_sceneIndex).c_str());
	m_noticeLines = 0;
	if (m_noticeFramesLeft > 0)
	{
		// At the foot of the drawing area, clear of the scene's text lines, in as many
		// lines as it takes to stay left of the panel.
		const auto lines = PlaceNotice({m_notice}, m_windowWidth - kPanelWidth, m_windowHeight - 8);
		m_noticeLines = static_cast<int>(lines.size());
		for (const auto& line : lines)
		{
			m_scene->GetDraw().DrawLabel(kNoticeX, line.first, "%s", line.second.c_str());
		}
		--m_noticeFramesLeft;
	}
}

void Shell::DrawWorldAsItStands()
{
	m_owner.Check("Shell::DrawWorldAsItStands");
	ApplyProjection();
	m_scene->DrawWorld(m_settings);
}

int Shell::LineAboveNotice() const
{
	return m_windowHeight - 8 - m_noticeLines * kNoticeLineHeight;
}

void Shell::SwitchToChosenScene()
{
	m_owner.Check("Shell::SwitchToChosenScene");
	// [ and ] pass over entries that fail to open, on in the same direction; an entry chosen
	// from the list that fails leaves the running scene running.
	std::string failure;
	for (int index = m_chosenIndex; index != m_sceneIndex;)
	{
		if (CreateScene(index))
		{
			ResetCamera();
			break;
		}
		// The next [ or ] counts from the entry tried.
		failure = Notice();
		m_stepFrom = index;
		index = m_stepDirection == 0 ? m_sceneIndex : (index + m_stepDirection + m_sceneCount) % m_sceneCount;
	}
	// What failed on the way is what the user needs to hear of.
	if (!failure.empty())
	{
		ShowNotice(failure);
	}
	m_chosenIndex = m_sceneIndex;
	m_stepDirection = 0;
	if (m_observer != nullptr)
	{
		m_observer->FrameEnded();
	}
}

void Shell::KeyPressed(unsigned char key)
{
	m_owner.Check("Shell::KeyPressed");
	// Esc clears a selection before it quits.
	if (key == kKeyEscape && m_scene->GetSelectedBody() != nullptr)
	{
		Select(SessionEvent::e_noObject, 0, 0, false);
		return;
	}
	PressKey(key);
}

void Shell::PressKey(unsigned char key)
{
	Tell(SessionEvent::Key(SessionEvent::e_key, key));
	switch (key)
	{
	case kKeyEscape:
		QuitProgram(0);
		break;

	case ' ':
		m_scene->FireBomb();
		break;

	case '[':
		m_chosenIndex = m_stepFrom - 1 < 0 ? m_sceneCount - 1 : m_stepFrom - 1;
		m_stepFrom = m_chosenIndex;
		m_stepDirection = -1;
		break;

	case ']':
		m_chosenIndex = m_stepFrom + 1 == m_sceneCount ? 0 : m_stepFrom + 1;
		m_stepFrom = m_chosenIndex;
		m_stepDirection = 1;
		break;

	case 'p':
		TogglePause();
		break;

	case 'r':
		RestartScene();
		break;

	case 'x':
		m_camera.ZoomInByKey();
		ApplyProjection();
		break;

	case 'z':
		m_camera.ZoomOutByKey();
		ApplyProjection();
		break;

	case kKeySave:
		Save();
		break;

	default:
		m_scene->KeyPressed(key);
		break;
	}
}

void Shell::SpecialKeyPressed(int key)
{
	m_owner.Check("Shell::SpecialKeyPressed");
	Tell(SessionEvent::Key(SessionEvent::e_special, key));
	switch (key)
	{
	case kKeyF1:
	case kKeyLeft:
		m_settings.cameraCenter.x -= 0.5f;
		break;
	case kKeyUp:
		m_settings.cameraCenter.y += 0.5f;
		break;
	case kKeyRight:
		m_settings.cameraCenter.x += 0.5f;
		break;
	case kKeyDown:
		m_settings.cameraCenter.y -= 0.5f;
		break;
	case kKeyHome:
		ResetCamera();
		return;
	default:
		return;
	}
	ApplyProjection();
}

void Shell::KeyReleased(unsigned char key)
{
	m_owner.Check("Shell::KeyReleased");
	Tell(SessionEvent::Key(SessionEvent::e_release, key));
	// Every release reaches the scene, the shell's own keys included.
	m_scene->KeyReleased(key);
}

void Shell::MouseButton(int button, int state, int x, int y, bool shiftOnly)
{
	m_owner.Check("Shell::MouseButton");
	SessionEvent event;
	event.type = SessionEvent::e_mouse;
	event.button = button;
	event.state = state;
	event.x = x;
	event.y = y;
	event.shift = shiftOnly;
	Tell(event);
	b2Vec2 p = PixelToWorld(x, y);
	m_mouseX = x;
	m_mouseY = y;
	if (button == kMouseLeft)
	{
		m_leftButtonDown = state == kMouseDown;
		if (state == kMouseDown)
		{
			// A press with Shift aims a bomb; any other may still be a click.
			m_clicking = !shiftOnly;
			m_pressX = x;
			m_pressY = y;
			if (shiftOnly)
			{
				m_scene->ShiftMousePressed(p);
			}
			else
			{
				m_scene->MousePressed(p);
			}
		}
		else if (state == kMouseUp)
		{
			// A click is a grab let go at once, then the selection.
			m_clicking = m_clicking && std::abs(x - m_pressX) <= kClickPixels && std::abs(y - m_pressY) <= kClickPixels;
			m_scene->MouseReleased(p);
			if (m_clicking)
			{
				m_scene->GetSelection().Select(BodyPicker::BodyAt(m_scene->GetWorld(), p, ClickReach()));
			}
			m_clicking = false;
		}
	}
	else if (button == kMouseRight)
	{
		if (state == kMouseDown)
		{
			m_lastMouseWorld = p;
			m_rightButtonDown = true;
		}
		else if (state == kMouseUp)
		{
			m_rightButtonDown = false;
		}
	}
}

void Shell::MouseDragged(int x, int y)
{
	m_owner.Check("Shell::MouseDragged");
	Tell(SessionEvent::Pixel(SessionEvent::e_drag, x, y));
	m_mouseX = x;
	m_mouseY = y;
	if (std::abs(x - m_pressX) > kClickPixels || std::abs(y - m_pressY) > kClickPixels)
	{
		m_clicking = false;
	}
	b2Vec2 p = PixelToWorld(x, y);
	m_scene->MouseMoved(p);

	if (m_rightButtonDown)
	{
		// The world point first under the cursor stays under it.
		m_settings.cameraCenter -= p - m_lastMouseWorld;
		ApplyProjection();
		m_lastMouseWorld = PixelToWorld(x, y);
	}
}

void Shell::WheelTurned(int direction)
{
	m_owner.Check("Shell::WheelTurned");
	// Only the sign counts.
	const int sign = direction > 0 ? 1 : -1;
	Tell(SessionEvent::Key(SessionEvent::e_wheel, sign));
	m_camera.Wheel(sign);
	ApplyProjection();
}

const char* Shell::ButtonName(PanelButton button)
{
	static const char* const names[e_buttonCount] = {"Pause", "Single Step", "Restart", "Quit"};
	return names[button];
}

bool Shell::ButtonNamed(const std::string& name, PanelButton* button)
{
	for (int i = 0; i < e_buttonCount; ++i)
	{
		if (name == ButtonName(static_cast<PanelButton>(i)))
		{
			*button = static_cast<PanelButton>(i);
			return true;
		}
	}
	return false;
}

void Shell::PressButton(PanelButton button)
{
	m_owner.Check("Shell::PressButton");
	Tell(SessionEvent::Named(SessionEvent::e_button, ButtonName(button)));
	switch (button)
	{
	case e_pauseButton:
		TogglePause();
		break;
	case e_singleStepButton:
		StepOnce();
		break;
	case e_restartButton:
		RestartScene();
		break;
	case e_quitButton:
		QuitProgram(0);
		break;
	case e_buttonCount:
		break;
	}
}

void Shell::ChooseScene(int index)
{
	m_owner.Check("Shell::ChooseScene");
	SessionEvent event;
	event.type = SessionEvent::e_scene;
	event.index = b2Clamp(index, 0, m_sceneCount - 1);
	event.name = SceneName(event.index);
	Tell(event);
	m_chosenIndex = event.index;
	m_stepDirection = 0;
}

void Shell::SetSetting(const SettingsField& field, int value)
{
	m_owner.Check("Shell::SetSetting");
	const int clamped = b2Clamp(value, field.low, field.high);
	Tell(SessionEvent::Named(SessionEvent::e_set, field.name, clamped));
	m_settings.*(field.field) = clamped;
}

void Shell::SetHertz(float hertz)
{
	m_owner.Check("Shell::SetHertz");
	const float clamped = b2Clamp(hertz, kLowestHertz, kHighestHertz);
	Tell(SessionEvent::Named(SessionEvent::e_set, kHertzField, clamped));
	m_settings.hertz = clamped;
}

void Shell::Tune(const std::string& name, float value)
{
	m_owner.Check("Shell::Tune");
	for (const SceneTunables& table : {m_scene->Tunables(), ViewTunables()})
	{
		for (const SceneTunable& tunable : table)
		{
			if (name == tunable.GetName())
			{
				Tell(SessionEvent::Named(SessionEvent::e_tune, name, value));
				tunable.Set(value);
				return;
			}
		}
	}
}

SceneTunables Shell::ViewTunables()
{
	return {
		SceneTunable::Switch("Forces", &m_forcesShown, false,
							 "Draw every force and impulse the scene's technique applies in the step, as arrows"),
		SceneTunable::Float("Force scale", &m_forceScale, ForceDrawing::kDefaultScale, ForceDrawing::kLowestScale,
							ForceDrawing::kHighestScale, "Newtons per metre of arrow: lower draws the arrows longer"),
	};
}

void Shell::PlotSignal(const std::string& name, bool on)
{
	m_owner.Check("Shell::PlotSignal");
	Tell(SessionEvent::Named(SessionEvent::e_plot, name, on ? 1.0 : 0.0));
	if (!on || m_plots.IsChosen(name) || static_cast<int>(m_plots.GetNames().size()) < PlotStore::kMaxSignals)
	{
		m_plots.Choose(name, on);
	}
}

const b2Body* Shell::PlottedBody() const
{
	return m_scene->GetSelectedBody();
}

void Shell::ResetTunables()
{
	m_owner.Check("Shell::ResetTunables");
	for (const SceneTunable& tunable : m_scene->Tunables())
	{
		if (tunable.Get() != tunable.GetDefault())
		{
			Tune(tunable.GetName(), tunable.GetDefault());
		}
	}
}

void Shell::SetDocumentName(const std::string& name)
{
	m_owner.Check("Shell::SetDocumentName");
	Tell(SessionEvent::Named(SessionEvent::e_fileName, name));
	m_documentName = name;
	m_documentNameEdited = true;
}

void Shell::SetReadableFloats(bool readable)
{
	m_owner.Check("Shell::SetReadableFloats");
	Tell(SessionEvent::Named(SessionEvent::e_floats, "", readable ? 1.0 : 0.0));
	m_readableFloats = readable;
}

namespace
{
// Where the view goes for what is selected.
b2Vec2 CentreOf(b2Fixture* fixture)
{
	b2AABB box;
	fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
	for (int32 child = 1; child < fixture->GetShape()->GetChildCount(); ++child)
	{
		b2AABB part;
		fixture->GetShape()->ComputeAABB(&part, fixture->GetBody()->GetTransform(), child);
		box.Combine(part);
	}
	return box.GetCenter();
}
}

void Shell::Select(SessionEvent::Object object, int index, int part, bool centre)
{
	m_owner.Check("Shell::Select");
	SessionEvent event;
	event.type = SessionEvent::e_select;
	event.object = object;
	event.index = index;
	event.part = part;
	event.centre = centre;
	const EditTarget target = WorldEdit::Resolve(m_scene->GetWorld(), event);
	b2Body* body = target.body;
	b2Vec2 point = body != nullptr ? body->GetWorldCenter() : b2Vec2_zero;
	if (target.fixture != nullptr)
	{
		point = CentreOf(target.fixture);
	}
	else if (target.joint != nullptr)
	{
		// The body the joint moves: not the ground it hangs from.
		b2Body* a = target.joint->GetBodyA();
		b2Body* b = target.joint->GetBodyB();
		body = a->GetType() == b2_staticBody && b->GetType() != b2_staticBody ? b : a;
		point = 0.5f * (target.joint->GetAnchorA() + target.joint->GetAnchorB());
	}
	if (object != SessionEvent::e_noObject && body == nullptr)
	{
		return;
	}
	Tell(event);
	m_scene->GetSelection().Select(body, target.fixture, target.joint);
	if (centre && body != nullptr)
	{
		m_settings.cameraCenter = point;
		ApplyProjection();
	}
}

void Shell::SelectAt(int x, int y)
{
	m_owner.Check("Shell::SelectAt");
	b2World* world = m_scene->GetWorld();
	b2Body* body = BodyPicker::BodyAt(world, PixelToWorld(x, y), ClickReach());
	// Told as the choice it made, which a replay of it makes without looking again.
	Select(body != nullptr ? SessionEvent::e_bodyObject : SessionEvent::e_noObject, BodyIndex(world, body), 0, false);
}

float Shell::ClickReach() const
{
	return b2Distance(PixelToWorld(0, 0), PixelToWorld(kClickPixels, 0));
}

bool Shell::Edit(SessionEvent::Object object, int index, int part, const std::string& field, double value,
				 std::string* why)
{
	m_owner.Check("Shell::Edit");
	SessionEvent event;
	event.type = SessionEvent::e_edit;
	event.object = object;
	event.index = index;
	event.part = part;
	event.name = field;
	event.value = value;
	const EditField* row = WorldEdit::Find(object, field);
	const EditTarget target = WorldEdit::Resolve(m_scene->GetWorld(), event);
	if (row == nullptr || !WorldEdit::Check(*row, target, value, why))
	{
		return false;
	}
	Tell(event);
	WorldEdit::Apply(*row, target, static_cast<float>(value));
	// The outline lists bodies by type.
	m_scene->NoteChange();
	return true;
}

bool Shell::RenameBody(int index, const std::string& name)
{
	m_owner.Check("Shell::RenameBody");
	b2Body* body = BodyAt(m_scene->GetWorld(), index);
	if (body == nullptr)
	{
		return false;
	}
	SessionEvent event;
	event.type = SessionEvent::e_edit;
	event.object = SessionEvent::e_bodyObject;
	event.index = index;
	event.name = "name";
	event.text = name;
	Tell(event);
	m_scene->NameBody(body, name);
	return true;
}

Shell::SelectionMark Shell::MarkSelection() const
{
	SelectionMark mark;
	b2Body* body = m_scene->GetSelectedBody();
	if (body != nullptr)
	{
		mark.scene = m_scenesMade;
		mark.body = m_scene->BodyNumber(body);
	}
	return mark;
}

void Shell::RestoreSelection(const SelectionMark& mark)
{
	m_owner.Check("Shell::RestoreSelection");
	b2Body* body = mark.scene == m_scenesMade ? m_scene->BodyNumbered(mark.body) : nullptr;
	if (body != nullptr)
	{
		m_scene->GetSelection().Select(body);
	}
}

void Shell::ReleaseMouse()
{
	m_owner.Check("Shell::ReleaseMouse");
	if (m_leftButtonDown)
	{
		m_leftButtonDown = false;
		m_scene->MouseReleased(PixelToWorld(m_mouseX, m_mouseY));
	}
	m_rightButtonDown = false;
}

void Shell::RunScene(Test* scene)
{
	m_owner.Check("Shell::RunScene");
	delete m_scene;
	m_scene = scene;
	m_scene->SetDrawTarget(m_target);
	++m_scenesMade;
}

void Shell::Apply(const SessionEvent& event)
{
	m_owner.Check("Shell::Apply");
	switch (event.type)
	{
	case SessionEvent::e_key:
		// Esc that cleared a selection was told as the selection's change: this one quits.
		PressKey(static_cast<unsigned char>(event.key));
		break;
	case SessionEvent::e_special:
		SpecialKeyPressed(event.key);
		break;
	case SessionEvent::e_release:
		KeyReleased(static_cast<unsigned char>(event.key));
		break;
	case SessionEvent::e_mouse:
		MouseButton(event.button, event.state, event.x, event.y, event.shift);
		break;
	case SessionEvent::e_drag:
		MouseDragged(event.x, event.y);
		break;
	case SessionEvent::e_wheel:
		WheelTurned(event.key);
		break;
	case SessionEvent::e_size:
		Reshape(event.x, event.y);
		break;
	case SessionEvent::e_set:
		if (event.name == kHertzField)
		{
			SetHertz(static_cast<float>(event.value));
		}
		else if (const SettingsField* field = SettingsField::Find(event.name))
		{
			SetSetting(*field, static_cast<int>(event.value));
		}
		break;
	case SessionEvent::e_scene:
		// A document that did not open this time is not listed.
		if (event.index < m_sceneCount)
		{
			ChooseScene(event.index);
		}
		break;
	case SessionEvent::e_button:
	{
		PanelButton button;
		if (ButtonNamed(event.name, &button))
		{
			PressButton(button);
		}
		break;
	}
	case SessionEvent::e_open:
		OpenDocument(event.name);
		break;
	case SessionEvent::e_save:
		SaveWorld();
		break;
	case SessionEvent::e_tune:
		Tune(event.name, static_cast<float>(event.value));
		break;
	case SessionEvent::e_fileName:
		SetDocumentName(event.name);
		break;
	case SessionEvent::e_floats:
		SetReadableFloats(event.value != 0.0);
		break;
	case SessionEvent::e_plot:
		PlotSignal(event.name, event.value != 0.0);
		break;
	case SessionEvent::e_select:
		Select(event.object, event.index, event.part, event.centre);
		break;
	case SessionEvent::e_edit:
		if (event.object == SessionEvent::e_bodyObject && event.name == "name")
		{
			RenameBody(event.index, event.text);
		}
		else
		{
			// A session's own edits were taken: one refused here comes from another world or
			// another build, and is where a replay goes its own way.
			std::string why;
			if (!Edit(event.object, event.index, event.part, event.name, event.value, &why))
			{
				const std::string text = "Frame " + std::to_string(m_frame) + ": a recorded edit is refused: " + why;
				std::cout << text << "\n" << std::flush;
				ShowNotice(text);
			}
		}
		break;
	case SessionEvent::e_typeCount:
		break;
	}
}

void Shell::TogglePause()
{
	m_settings.paused = !m_settings.paused;
}

void Shell::StepOnce()
{
	m_settings.paused = 1;
	m_settings.stepPending = 1;
}

void Shell::RestartScene()
{
	// The camera stays where it is; the new object gets the values the old one was tuned to.
	const TunedValues tuned = TunedValuesOf(m_scene->Tunables());
	if (CreateScene(m_sceneIndex))
	{
		ApplyTunedValues(m_scene->Tunables(), tuned);
	}
}

void Shell::CancelQuit()
{
	m_owner.Check("Shell::CancelQuit");
	m_quitRequested = false;
}

void Shell::SetObserver(ShellObserver* observer)
{
	m_owner.Check("Shell::SetObserver");
	m_observer = observer;
}

void Shell::SetSavesDocuments(bool saves)
{
	m_owner.Check("Shell::SetSavesDocuments");
	m_savesDocuments = saves;
}

void Shell::HandTo(std::thread::id thread)
{
	m_owner.Check("Shell::HandTo");
	m_owner.HandTo(thread);
}

void Shell::QuitProgram(int status)
{
	m_quitRequested = true;
	m_exitStatus = status;
}

b2Vec2 Shell::PixelToWorld(int x, int y) const
{
	return m_camera.PixelToWorld(m_settings.cameraCenter, x, y);
}
