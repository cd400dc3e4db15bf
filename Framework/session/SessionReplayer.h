// Replays a recording on a shell: puts the run back where the recording started, then feeds
// each frame's input to the shell before its step and the panel's changes after it, exactly
// as the shell received them, and compares the world digest at the end of every frame with
// the recorded one. The first frame that differs is where the replay diverged; it goes on
// from there.
#ifndef SESSION_REPLAYER_H
#define SESSION_REPLAYER_H

#include "session/FrameSequence.h"
#include "session/Recording.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DocumentText;
class Shell;

class SessionReplayer : private FrameFeed
{
public:
	explicit SessionReplayer(const Recording& recording) : m_recording(recording) {}
	// Documents are read from the file system again.
	~SessionReplayer();

	SessionReplayer(const SessionReplayer&) = delete;
	SessionReplayer& operator=(const SessionReplayer&) = delete;

	// Restores what lives for the whole run (the random sequence, the run-wide scene
	// options) as the recording started, serves documents from the recording from now on
	// (in the order the session read them), and makes a shell that starts as it did.
	std::unique_ptr<Shell> StartShell();

	// One frame on the shell, in the frame sequence's order: input, step, panel changes, scene
	// switch and the digest check. False when the recording has no frame left.
	bool PlayFrame(Shell* shell);

	// The parts of a frame, for a shell whose frames are driven elsewhere: the input of
	// the next frame before its step, its panel changes after the step, and at the end of
	// the frame (after the scene switch) the digest check, which moves on to the next frame.
	void ApplyInput(Shell* shell) const;
	void ApplyPanel(Shell* shell) const;
	void FinishFrame(const Shell& shell);

	// The number of the next frame to replay (1 at the start) and of frames in all.
	int GetNextFrame() const { return m_next + 1; }
	int GetFrameCount() const { return static_cast<int>(m_recording.frames.size()); }
	bool AtEnd() const { return m_next >= GetFrameCount(); }
	// The next frame is the session's last, which ended before its step.
	bool AtLastInput() const
	{
		return !AtEnd() && m_recording.frames[m_next].last && !m_recording.frames[m_next].stepped;
	}
	// The first frame whose digest differed, or 0.
	int GetDivergedFrame() const { return m_divergedFrame; }
	const Recording& GetRecording() const { return m_recording; }

private:
	// The recorded frame as the frame sequence asks for it.
	bool Input(Shell& shell) override;
	void Panel(Shell& shell) override;
	bool SwitchesScene() const override { return m_stepping; }
	void End(Shell& shell) override { FinishFrame(shell); }

	bool ServeDocument(const std::string& path, DocumentText* text, std::string* why);

	const Recording& m_recording;
	// Where in the recording each path's reads are, and how many of them were served.
	struct Reads
	{
		std::vector<size_t> order;
		size_t served = 0;
	};
	std::unordered_map<std::string, Reads> m_carried;
	bool m_serving = false;
	int m_next = 0;
	int m_divergedFrame = 0;
	// The frame played steps (all but a session's last that ended before its step).
	bool m_stepping = false;
};

#endif
