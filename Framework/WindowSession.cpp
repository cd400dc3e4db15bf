/*
 * Wraps the frames of a windowed run with optional recording, replay of a recording, and pictures.
 * The constructor loads the recording, StartShell supplies the shell, and TakeArguments decides
 * whether the run goes on. BeginFrame then sets m_played and m_still, which SceneDrawn, AfterPanel
 * and EndFrame rely on for the same frame, so it must come first. Finish closes the recording and
 * yields the exit status.
 */
#include "WindowSession.h"

#include "CommandLine.h"
#include "DebugDraw.h"
#include "Picture.h"
#include "RandomSequence.h"
#include "RecordingReader.h"
#include "SessionOptions.h"
#include "SessionRecorder.h"
#include "Shell.h"
#include "Test.h"
#include "WindowReplay.h"
#include "WorldDigest.h"

#include <GL/freeglut.h>

#include <cstdio>

WindowSession::WindowSession(const SessionOptions& options) : m_recordPath(options.recordPath)
{
	// Read before StartShell creates the shell, and given to StartOf when recording begins, so
	// draws made in between are not counted in it.
	m_randomDraws = RandomSequence::Draws();
	if (!m_recordPath.empty())
	{
		m_recorder.reset(new SessionRecorder);
	}
	if (!options.replayPath.empty())
	{
		RecordingReader reader;
		if (reader.ReadFile(options.replayPath, &m_recording))
		{
			if (!reader.GetNotice().empty())
			{
				std::printf("%s\n", reader.GetNotice().c_str());
			}
			m_replay.reset(new WindowReplay(m_recording, options.pictureFrames));
			for (int frame : options.pictureFrames)
			{
				// Frames count from 1: with 100 recorded frames, 100 passes and 101 is reported.
				// The replay goes ahead either way.
				if (frame > static_cast<int>(m_recording.frames.size()))
				{
					std::fprintf(stderr, "%s: no picture of frame %d: the recording has %d frames\n",
								 options.replayPath.c_str(), frame, static_cast<int>(m_recording.frames.size()));
				}
			}
		}
		else
		{
			// The program starts as usual, with the reason shown.
			std::fprintf(stderr, "%s\n", reader.GetError().c_str());
			// No shell exists yet, so the text waits here until StartShell can show it.
			m_startNotice = reader.GetError();
		}
	}
}

WindowSession::~WindowSession() = default;

Shell* WindowSession::StartShell()
{
	Shell* shell = m_replay != nullptr ? m_replay->StartShell() : new Shell;
	if (!m_startNotice.empty())
	{
		shell->ShowNotice(m_startNotice);
	}
	return shell;
}

bool WindowSession::TakeArguments(Shell* shell, int argc, char** argv)
{
	if (m_replay != nullptr)
	{
		// The replayed session's documents come with its recording.
		CommandLine line = CommandLine::Parse(argc, argv);
		// A negative status means carry on; zero or more ends the run with that status.
		m_exitStatus = line.Report();
		if (m_exitStatus < 0 && !line.m_documents.empty())
		{
			std::fprintf(stderr, "testbed: a replay opens the documents of its recording, not %s\n",
						 line.m_documents.front().c_str());
			m_exitStatus = 2;
		}
		return m_exitStatus < 0;
	}
	if (!shell->TakeArguments(argc, argv))
	{
		m_exitStatus = shell->m_exitStatus;
		return false;
	}
	// Starts only after the shell has taken its arguments, so StartOf sees the state they left.
	if (m_recorder != nullptr &&
		!m_recorder->Start(shell, m_recordPath, SessionRecorder::StartOf(*shell, m_randomDraws)))
	{
		std::fprintf(stderr, "%s\n", m_recorder->GetError().c_str());
		m_exitStatus = 2;
		return false;
	}
	return true;
}

bool WindowSession::Replaying() const
{
	return m_replay != nullptr && m_replay->IsReplaying();
}

bool WindowSession::BeginFrame(Shell* shell)
{
	m_played = m_replay != nullptr && m_replay->PlaysThisFrame();
	if (m_played)
	{
		m_replay->ApplyInput();
		// The session's last input hands over before any step.
		m_played = m_replay->IsReplaying();
		if (shell->m_windowWidth != glutGet(GLUT_WINDOW_WIDTH) || shell->m_windowHeight != glutGet(GLUT_WINDOW_HEIGHT))
		{
			glutReshapeWindow(shell->m_windowWidth, shell->m_windowHeight);
		}
	}
	// True while a replay is active but no frame is played, as when it is paused. Once the replay
	// has handed over, Replaying is false and the frame runs live.
	m_still = Replaying() && !m_played;
	if (m_still)
	{
		m_replay->DrawStill();
	}
	return !m_still;
}

void WindowSession::SceneDrawn(Shell* shell)
{
	// FinishFrame runs later, in EndFrame, so the frame being drawn is one past GetFrame: at 7, a
	// played frame is numbered 8, while a still one keeps 7 below. The m_framesShown counter
	// advances on every frame not played, still ones included.
	int frame = m_played ? m_replay->GetFrame() + 1 : ++m_framesShown;
	if (m_played && m_replay->PictureFrame() != 0)
	{
		TakePicture(shell, m_replay->PictureFrame());
	}
	if (m_pictureAsked)
	{
		m_pictureAsked = false;
		TakePicture(shell, m_still ? m_replay->GetFrame() : frame);
	}
	if (m_replay != nullptr)
	{
		// Drawn after the pictures are taken, so the status does not appear in them.
		m_replay->DrawStatus();
		m_replay->BeforePanel();
	}
}

void WindowSession::AfterPanel(Shell* shell)
{
	B2_NOT_USED(shell);
	if (m_replay != nullptr)
	{
		m_replay->AfterPanel(m_played);
	}
}

bool WindowSession::SwitchesScene() const
{
	// The second test matters when the replay hands over after BeginFrame: m_still remains set
	// until the next frame, though the replay has ended.
	return !m_still || !Replaying();
}

Shell* WindowSession::EndFrame(Shell* shell)
{
	if (m_recorder != nullptr)
	{
		SayIfRecordingFailed(shell);
	}
	if (m_played)
	{
		m_replay->FinishFrame();
	}
	// Null tells the caller to keep its shell; otherwise it must go on with the one returned.
	if (m_replay == nullptr || !m_replay->SeekPending())
	{
		return nullptr;
	}
	// Replayed without drawing.
	DebugDraw::SetWindowSize(0, 0);
	Shell* seeked = m_replay->Seek(shell);
	// Restores the real window size after the seek, before Reshape fits the new shell to it.
	DebugDraw::SetWindowSize(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
	seeked->Reshape(seeked->m_windowWidth, seeked->m_windowHeight);
	return seeked;
}

bool WindowSession::TakesKey(unsigned char key)
{
	// Tested before UserInput, so taking a picture does not end a replay. Other keys, except the
	// pause key during a replay, hand over and return false for the caller to handle.
	if (key == kKeyPicture)
	{
		m_pictureAsked = true;
		return true;
	}
	if (Replaying() && key == 'p')
	{
		m_replay->TogglePause();
		return true;
	}
	UserInput();
	return false;
}

bool WindowSession::TakesRelease(unsigned char key) const
{
	return Replaying() || key == kKeyPicture;
}

void WindowSession::UserInput()
{
	if (Replaying())
	{
		m_replay->HandOver();
	}
}

bool WindowSession::KeepsWindowSize() const
{
	return Replaying();
}

int WindowSession::Finish(Shell* shell)
{
	if (m_recorder != nullptr)
	{
		// Finishing comes before the check, so an error raised while closing the recording still
		// affects the exit status.
		m_recorder->Finish();
		SayIfRecordingFailed(shell);
	}
	std::printf("world digest: %s\n", WorldDigest::Format(WorldDigest::Of(*shell->m_scene->GetWorld())).c_str());
	std::fflush(stdout);
	// A recording asked for and not written whole fails the run, as one not created does.
	return m_recordingFailed && shell->m_exitStatus == 0 ? 2 : shell->m_exitStatus;
}

void WindowSession::SayIfRecordingFailed(Shell* shell)
{
	// EndFrame calls this every frame; the flag keeps a lasting error from being reported more
	// than once.
	if (!m_recordingFailed && !m_recorder->GetError().empty())
	{
		m_recordingFailed = true;
		std::fprintf(stderr, "%s\n", m_recorder->GetError().c_str());
		shell->ShowNotice(m_recorder->GetError());
	}
}

void WindowSession::TakePicture(Shell* shell, int frame)
{
	std::string path = Picture::FileName(shell->SceneName(shell->m_sceneIndex).c_str(), frame);
	std::string error;
	std::string said = Picture::WriteWorldArea(path, shell->m_camera, &error) ? "picture written: " + path
																			   : "no picture: " + error;
	std::printf("%s\n", said.c_str());
	std::fflush(stdout);
	shell->ShowNotice(said);
}
