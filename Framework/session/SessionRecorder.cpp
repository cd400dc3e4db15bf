#include "session/SessionRecorder.h"

#include "document/DocumentSource.h"
#include "scene/Test.h"
#include "scenes/RunOption.h"
#include "session/CrashRecord.h"
#include "session/WorldDigest.h"
#include "shell/Shell.h"

RecordingHeader SessionRecorder::StartOf(const Shell& shell, uint64_t randomDraws)
{
	RecordingHeader header;
	header.program = Recording::ProgramVersion();
	header.windowWidth = shell.GetWindowWidth();
	header.windowHeight = shell.GetWindowHeight();
	header.settings = shell.GetSettings();
	header.documents = shell.GetDocuments();
	header.scene = shell.SceneName(shell.GetSceneIndex());
	header.randomDraws = randomDraws;
	header.uiScale = shell.GetUiScale();
	header.panelWidth = shell.GetPanelWidth();
	header.panelShown = shell.GetPanelShown();
	for (int i = 0; i < runOptionCount; ++i)
	{
		header.options.push_back(runOptions[i].get());
	}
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
	if (m_endedDuringStep)
	{
		CrashRecord::Disarm();
	}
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
		// Written from the text read, which is not copied.
		m_writer.WriteDocument(document, text);
	}
	else
	{
		document.text = succeeded ? text : std::string();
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
	m_shell->SetObserver(this);
	m_frame = RecordedFrame();
	m_frame.number = 1;
	m_started = false;
	m_stepped = false;
	CrashRecord::Arm(m_writer.FileDescriptor(), m_writer.GetPending());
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
		m_frame.digest = WorldDigest::Of(*m_shell->GetScene()->GetWorld());
		m_writer.WriteFrame(m_frame);
	}
	m_writer.Close();
	m_shell->SetObserver(nullptr);
	m_shell = nullptr;
	DocumentSource::SetObserver(nullptr);
	m_watchingDocuments = false;
}

void SessionRecorder::FinishDuringStep()
{
	if (m_shell == nullptr)
	{
		return;
	}
	// The frame in progress is written here: a crash of the step from now on must not write
	// it a second time.
	CrashRecord::Set("", 0);
	RecordedFrame last = m_frame;
	last.last = true;
	last.stepped = true;
	last.hasDigest = false;
	m_writer.WriteFrame(last);
	m_writer.Close();
	// The shell is the step's while it runs: it is let go of only when the recorder goes.
	m_shell = nullptr;
	m_endedDuringStep = true;
}

void SessionRecorder::Received(const SessionEvent& event)
{
	(m_stepped ? m_frame.panel : m_frame.input).push_back(event);
	KeepCrashLine();
}

void SessionRecorder::KeepCrashLine()
{
	// The line as a crash would end it before the step, less its last member, the step's,
	// which the crash handler writes.
	static const char kStepLast[] = ",\"step\":false}";
	const size_t tail = sizeof(kStepLast) - 1;
	RecordedFrame crashed;
	crashed.number = m_frame.number;
	crashed.last = true;
	crashed.stepped = false;
	crashed.hasDigest = false;
	// A frame without events, as nearly all are, is laid out without taking memory.
	char plain[RecordingWriter::kPlainFrameCapacity];
	size_t size = 0;
	if (m_frame.input.empty() && m_frame.panel.empty() && (size = RecordingWriter::PlainFrameLine(crashed, plain)) > tail)
	{
		CrashRecord::Set(plain, size - 1 - tail);
	}
	else
	{
		crashed.input = m_frame.input;
		crashed.panel = m_frame.panel;
		const std::string line = RecordingWriter::FrameLine(crashed);
		CrashRecord::Set(line.data(), line.size() - tail);
	}
	CrashRecord::SetStepped(m_started);
}

void SessionRecorder::FrameStarting()
{
	m_started = true;
	m_stepped = false;
	CrashRecord::SetStepped(true);
}

void SessionRecorder::SceneStepped()
{
	m_stepped = true;
}

void SessionRecorder::FrameEnded()
{
	m_frame.digest = WorldDigest::Of(*m_shell->GetScene()->GetWorld());
	m_writer.WriteFrame(m_frame);
	int next = m_frame.number + 1;
	m_frame.input.clear();
	m_frame.panel.clear();
	m_frame.number = next;
	m_started = false;
	m_stepped = false;
	KeepCrashLine();
}
