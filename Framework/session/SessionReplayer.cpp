#include "SessionReplayer.h"

#include "DocumentSource.h"
#include "ExplosionSettings.h"
#include "RandomSequence.h"
#include "SettingsField.h"
#include "Shell.h"
#include "StickyProjectilesDebugDraw.h"
#include "Test.h"
#include "WorldDigest.h"


SessionReplayer::~SessionReplayer()
{
	if (m_serving)
	{
		DocumentSource::SetProvider(nullptr);
	}
}

bool SessionReplayer::ServeDocument(const std::string& path, std::string* text, std::string* why)
{
	// The next read of the path gets the next text the session read under it; reads
	// beyond those get the last.
	int last = -1;
	for (size_t i = 0; i < m_recording.documents.size(); ++i)
	{
		if (m_recording.documents[i].name != path)
		{
			continue;
		}
		last = static_cast<int>(i);
		if (!m_served[i])
		{
			m_served[i] = true;
			break;
		}
	}
	if (last < 0)
	{
		*why = "not carried in the recording";
		return false;
	}
	const CarriedDocument& document = m_recording.documents[last];
	*text = document.text;
	*why = document.why;
	return document.read;
}

std::unique_ptr<Shell> SessionReplayer::StartShell()
{
	const RecordingHeader& header = m_recording.header;
	m_served.assign(m_recording.documents.size(), false);
	m_serving = true;
	DocumentSource::SetProvider([this](const std::string& path, std::string* text, std::string* why) {
		return ServeDocument(path, text, why);
	});
	RandomSequence::Restore(header.randomDraws);
	ExplosionSettings& explosions = ExplosionSettings::Shared();
	explosions.Reset();
	while (explosions.GetMethod() != header.explosionMethod)
	{
		explosions.NextMethod();
	}
	explosions.SetRayCount(header.explosionRays);
	if (explosions.GetPauseAfterBlast() != header.pauseAfterBlast)
	{
		explosions.TogglePauseAfterBlast();
	}
	drawStickyArrows = header.arrowPictures;

	std::unique_ptr<Shell> shell(new Shell);
	shell->m_savesDocuments = false;
	shell->m_settings = header.settings;
	if (!header.documents.empty())
	{
		// As the command line listed them, the first opened.
		std::vector<std::string> line = {"testbed", "--"};
		line.insert(line.end(), header.documents.begin(), header.documents.end());
		std::vector<char*> arguments;
		for (std::string& argument : line)
		{
			arguments.push_back(&argument[0]);
		}
		arguments.push_back(nullptr);
		shell->TakeArguments(static_cast<int>(line.size()), arguments.data());
	}
	shell->Reshape(header.windowWidth, header.windowHeight);
	return shell;
}

void SessionReplayer::Apply(const SessionEvent& event, Shell* shell)
{
	switch (event.type)
	{
	case SessionEvent::e_key:
		shell->KeyPressed(static_cast<unsigned char>(event.key));
		break;
	case SessionEvent::e_special:
		shell->SpecialKeyPressed(event.key);
		break;
	case SessionEvent::e_release:
		shell->KeyReleased(static_cast<unsigned char>(event.key));
		break;
	case SessionEvent::e_mouse:
		shell->MouseButton(event.button, event.state, event.x, event.y, event.shift);
		break;
	case SessionEvent::e_drag:
		shell->MouseDragged(event.x, event.y);
		break;
	case SessionEvent::e_wheel:
		shell->WheelTurned(event.key);
		break;
	case SessionEvent::e_size:
		shell->Reshape(event.x, event.y);
		break;
	case SessionEvent::e_set:
		if (event.name == kHertzField)
		{
			shell->m_settings.hertz = static_cast<float>(event.value);
		}
		else if (const SettingsField* field = SettingsField::Find(event.name))
		{
			shell->m_settings.*(field->field) = static_cast<int>(event.value);
		}
		break;
	case SessionEvent::e_scene:
		// A document that did not open this time is not listed.
		if (event.index < shell->m_sceneCount)
		{
			shell->m_chosenIndex = event.index;
		}
		break;
	case SessionEvent::e_open:
		shell->OpenDocument(event.name);
		break;
	case SessionEvent::e_save:
		// Saving changes no world, and a replay writes no files.
		break;
	case SessionEvent::e_tune:
		for (const SceneTunable& tunable : shell->m_scene->Tunables())
		{
			if (event.name == tunable.GetName())
			{
				tunable.Set(static_cast<float>(event.value));
			}
		}
		break;
	case SessionEvent::e_button:
		for (int i = 0; i < Recording::kButtonCount; ++i)
		{
			if (event.name == Recording::kButtonNames[i])
			{
				shell->PressButton(static_cast<Shell::PanelButton>(i));
			}
		}
		break;
	case SessionEvent::e_typeCount:
		break;
	}
}

void SessionReplayer::ApplyInput(Shell* shell) const
{
	if (AtEnd())
	{
		return;
	}
	for (const SessionEvent& event : m_recording.frames[m_next].input)
	{
		Apply(event, shell);
	}
}

void SessionReplayer::ApplyPanel(Shell* shell) const
{
	if (AtEnd())
	{
		return;
	}
	for (const SessionEvent& event : m_recording.frames[m_next].panel)
	{
		Apply(event, shell);
	}
}

void SessionReplayer::FinishFrame(const Shell& shell)
{
	if (AtEnd())
	{
		return;
	}
	const RecordedFrame& frame = m_recording.frames[m_next];
	if (m_divergedFrame == 0 && frame.hasDigest && WorldDigest::Of(*shell.m_scene->GetWorld()) != frame.digest)
	{
		m_divergedFrame = frame.number;
	}
	++m_next;
}

bool SessionReplayer::PlayFrame(Shell* shell)
{
	if (AtEnd())
	{
		return false;
	}
	bool stepped = !AtLastInput();
	ApplyInput(shell);
	if (stepped)
	{
		shell->StepScene();
		ApplyPanel(shell);
		shell->SwitchToChosenScene();
	}
	FinishFrame(*shell);
	return true;
}
