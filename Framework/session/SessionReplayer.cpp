#include "session/SessionReplayer.h"

#include "base/RandomSequence.h"
#include "document/DocumentSource.h"
#include "scene/Test.h"
#include "scenes/RunOption.h"
#include "session/WorldDigest.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"

SessionReplayer::~SessionReplayer()
{
	// The provider holds this object's pointer, so it must not outlive it.
	if (m_serving)
	{
		DocumentSource::SetProvider(nullptr);
	}
}

bool SessionReplayer::ServeDocument(const std::string& path, DocumentText* text, std::string* why)
{
	// The next read of the path gets the next text the session read under it; reads
	// beyond those get the last.
	auto carried = m_carried.find(path);
	if (carried == m_carried.end())
	{
		*why = "not carried in the recording";
		return false;
	}
	Reads& reads = carried->second;
	const CarriedDocument& document = m_recording.documents[reads.order[reads.served]];
	if (reads.served + 1 < reads.order.size())
	{
		++reads.served;
	}
	// Lent, not copied: the recording keeps it for the reads to come.
	text->Lend(document.text);
	*why = document.why;
	return document.read;
}

std::unique_ptr<Shell> SessionReplayer::StartShell()
{
	const RecordingHeader& header = m_recording.header;
	m_carried.clear();
	for (size_t i = 0; i < m_recording.documents.size(); ++i)
	{
		m_carried[m_recording.documents[i].name].order.push_back(i);
	}
	m_serving = true;
	DocumentSource::SetProvider([this](const std::string& path, DocumentText* text, std::string* why) {
		return ServeDocument(path, text, why);
	});
	RandomSequence::Restore(header.randomDraws);
	for (int i = 0; i < runOptionCount && i < static_cast<int>(header.options.size()); ++i)
	{
		runOptions[i].set(header.options[i]);
	}

	std::unique_ptr<Shell> shell(new Shell(header.settings));
	shell->SetSavesDocuments(false);
	ShellRules rules;
	rules.version = header.version;
	shell->SetRules(rules);
	// The panel before the documents, whose views fit the world area it leaves, as the
	// session's did.
	if (rules.RecordsThePanel())
	{
		shell->StartPanel(header.uiScale, header.panelWidth, header.panelShown);
	}
	else
	{
		shell->UseFixedPanel();
	}
	// As the command line listed them, the first opened.
	shell->TakeArguments(CommandLine::Opening(header.documents));
	shell->Reshape(header.windowWidth, header.windowHeight);
	return shell;
}

void SessionReplayer::ApplyInput(Shell* shell) const
{
	if (AtEnd())
	{
		return;
	}
	for (const SessionEvent& event : m_recording.frames[m_next].input)
	{
		shell->Apply(event);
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
		shell->Apply(event);
	}
}

void SessionReplayer::FinishFrame(const Shell& shell)
{
	if (AtEnd())
	{
		return;
	}
	const RecordedFrame& frame = m_recording.frames[m_next];
	// Only the first difference is kept, and a frame recorded without a digest is not compared.
	if (m_divergedFrame == 0 && frame.hasDigest && WorldDigest::Of(*shell.GetScene()->GetWorld()) != frame.digest)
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
	FrameSequence::Run(*shell, this);
	return true;
}

bool SessionReplayer::Input(Shell& shell)
{
	m_stepping = !AtLastInput();
	ApplyInput(&shell);
	return m_stepping;
}

void SessionReplayer::Panel(Shell& shell)
{
	if (m_stepping)
	{
		ApplyPanel(&shell);
	}
}
