#include "SessionRecorder.h"

#include "CrashRecord.h"
#include "DocumentSource.h"
#include "ExplosionSettings.h"
#include "SettingsField.h"
#include "Shell.h"
#include "StickyProjectilesDebugDraw.h"
#include "Test.h"
#include "WorldDigest.h"

RecordingHeader SessionRecorder::StartOf(const Shell& shell, uint64_t randomDraws)
{
	RecordingHeader header;
	header.program = Recording::ProgramVersion();
	header.windowWidth = shell.m_windowWidth;
	header.windowHeight = shell.m_windowHeight;
	header.settings = shell.m_settings;
	header.documents = shell.m_documents;
	header.scene = shell.SceneName(shell.m_sceneIndex);
	header.randomDraws = randomDraws;
	const ExplosionSettings& explosions = ExplosionSettings::Shared();
	header.explosionMethod = explosions.GetMethod();
	header.explosionRays = explosions.GetRayCount();
	header.pauseAfterBlast = explosions.GetPauseAfterBlast();
	header.arrowPictures = drawStickyArrows;
	return header;
}

SessionRecorder::SessionRecorder()
{
	DocumentSource::SetObserver([this](const std::string& path, bool succeeded, const std::string& text) {
		CarryDocument(path, succeeded, text);
	});
}

SessionRecorder::~SessionRecorder()
{
	Finish();
	if (m_watchingDocuments)
	{
		DocumentSource::SetObserver(nullptr);
	}
}

void SessionRecorder::CarryDocument(const std::string& path, bool succeeded, const std::string& text)
{
	CarriedDocument document;
	document.name = path;
	document.read = succeeded;
	if (succeeded)
	{
		document.text = text;
		std::string reason;
		document.parses = Recording::DocumentParses(text, &reason);
	}
	else
	{
		// The source gives no reason to its observer: the replay answers alike.
		document.why = "not read in the recorded session";
	}
	if (m_writer.IsOpen())
	{
		m_writer.WriteDocument(document);
	}
	else
	{
		m_pendingDocuments.push_back(std::move(document));
	}
}

bool SessionRecorder::Start(Shell* shell, const std::string& path, const RecordingHeader& header)
{
	Finish();
	if (!m_writer.Open(path, header))
	{
		return false;
	}
	for (const CarriedDocument& document : m_pendingDocuments)
	{
		m_writer.WriteDocument(document);
	}
	m_pendingDocuments.clear();
	m_shell = shell;
	m_shell->m_observer = this;
	m_frame = RecordedFrame();
	m_frame.number = 1;
	m_started = false;
	m_stepped = false;
	CrashRecord::Arm(m_writer.FileDescriptor());
	KeepCrashLine();
	return true;
}

void SessionRecorder::Finish()
{
	if (m_shell == nullptr)
	{
		return;
	}
	CrashRecord::Disarm();
	if (!m_frame.input.empty())
	{
		m_frame.last = true;
		m_frame.stepped = m_started;
		m_frame.digest = WorldDigest::Of(*m_shell->m_scene->GetWorld());
		m_writer.WriteFrame(m_frame);
	}
	m_writer.Close();
	m_shell->m_observer = nullptr;
	m_shell = nullptr;
	DocumentSource::SetObserver(nullptr);
	m_watchingDocuments = false;
}

void SessionRecorder::Add(const SessionEvent& event)
{
	(m_stepped ? m_frame.panel : m_frame.input).push_back(event);
	KeepCrashLine();
}

void SessionRecorder::KeepCrashLine()
{
	RecordedFrame crashed = m_frame;
	crashed.last = true;
	crashed.stepped = m_started;
	crashed.hasDigest = false;
	CrashRecord::Set(RecordingWriter::FrameLine(crashed) + "\n");
}

void SessionRecorder::KeyPressed(unsigned char key)
{
	SessionEvent event;
	event.type = SessionEvent::e_key;
	event.key = key;
	Add(event);
}

void SessionRecorder::SpecialKeyPressed(int key)
{
	SessionEvent event;
	event.type = SessionEvent::e_special;
	event.key = key;
	Add(event);
}

void SessionRecorder::KeyReleased(unsigned char key)
{
	SessionEvent event;
	event.type = SessionEvent::e_release;
	event.key = key;
	Add(event);
}

void SessionRecorder::MouseButton(int button, int state, int x, int y, bool shiftOnly)
{
	SessionEvent event;
	event.type = SessionEvent::e_mouse;
	event.button = button;
	event.state = state;
	event.x = x;
	event.y = y;
	event.shift = shiftOnly;
	Add(event);
}

void SessionRecorder::MouseDragged(int x, int y)
{
	SessionEvent event;
	event.type = SessionEvent::e_drag;
	event.x = x;
	event.y = y;
	Add(event);
}

void SessionRecorder::WheelTurned(int direction)
{
	SessionEvent event;
	event.type = SessionEvent::e_wheel;
	// Only the sign counts.
	event.key = direction > 0 ? 1 : -1;
	Add(event);
}

void SessionRecorder::Resized(int width, int height)
{
	SessionEvent event;
	event.type = SessionEvent::e_size;
	event.x = width;
	event.y = height;
	Add(event);
}

void SessionRecorder::ButtonPressing(int button)
{
	// What the panel changed before the button comes first.
	if (m_stepped)
	{
		AddPanelChanges();
	}
	SessionEvent event;
	event.type = SessionEvent::e_button;
	event.name = Recording::kButtonNames[button];
	Add(event);
}

void SessionRecorder::DocumentOpening(const std::string& path)
{
	if (m_stepped)
	{
		AddPanelChanges();
	}
	SessionEvent event;
	event.type = SessionEvent::e_open;
	event.name = path;
	Add(event);
}

void SessionRecorder::WorldSaving(const std::string& path)
{
	if (m_stepped)
	{
		AddPanelChanges();
	}
	SessionEvent event;
	event.type = SessionEvent::e_save;
	event.name = path;
	Add(event);
}

void SessionRecorder::ActionDone()
{
	TakeSnapshot();
}

void SessionRecorder::FrameStarting()
{
	m_started = true;
	m_stepped = false;
	KeepCrashLine();
}

void SessionRecorder::SceneStepped()
{
	m_stepped = true;
	TakeSnapshot();
}

void SessionRecorder::SceneSwitching()
{
	// The scene chosen is recorded before the switch, which may be where a crash happens.
	if (m_stepped)
	{
		AddPanelChanges();
	}
}

void SessionRecorder::FrameEnded()
{
	m_frame.digest = WorldDigest::Of(*m_shell->m_scene->GetWorld());
	m_writer.WriteFrame(m_frame);
	int next = m_frame.number + 1;
	m_frame.input.clear();
	m_frame.panel.clear();
	m_frame.number = next;
	m_started = false;
	m_stepped = false;
	KeepCrashLine();
}

void SessionRecorder::TakeSnapshot()
{
	m_snapshot = m_shell->m_settings;
	m_snapshotTuned = TunedValues(m_shell->m_scene->Tunables());
	m_snapshotScene = m_shell->m_scene;
	m_snapshotChosen = m_shell->m_chosenIndex;
}

void SessionRecorder::AddPanelChanges()
{
	const RunSettings& settings = m_shell->m_settings;
	for (const SettingsField* row = settingsFields; row->name != nullptr; ++row)
	{
		if (settings.*(row->field) != m_snapshot.*(row->field))
		{
			SessionEvent event;
			event.type = SessionEvent::e_set;
			event.name = row->name;
			event.value = settings.*(row->field);
			Add(event);
		}
	}
	if (settings.hertz != m_snapshot.hertz)
	{
		SessionEvent event;
		event.type = SessionEvent::e_set;
		event.name = kHertzField;
		event.value = settings.hertz;
		Add(event);
	}
	if (m_shell->m_scene == m_snapshotScene)
	{
		const SceneTunables tunables = m_shell->m_scene->Tunables();
		const std::vector<float> tuned = TunedValues(tunables);
		for (size_t i = 0; i < tuned.size() && i < m_snapshotTuned.size(); ++i)
		{
			if (tuned[i] != m_snapshotTuned[i])
			{
				SessionEvent event;
				event.type = SessionEvent::e_tune;
				event.name = tunables[i].GetName();
				event.value = tuned[i];
				Add(event);
			}
		}
	}
	if (m_shell->m_chosenIndex != m_snapshotChosen)
	{
		SessionEvent event;
		event.type = SessionEvent::e_scene;
		event.index = m_shell->m_chosenIndex;
		event.name = m_shell->SceneName(m_shell->m_chosenIndex);
		Add(event);
	}
	TakeSnapshot();
}
