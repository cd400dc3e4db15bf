/*
 * Calls shell, feed and hooks in a fixed order; with a null feed the world steps and the scene
 * switch happens every frame.
 */
#include "session/FrameSequence.h"

#include "shell/Shell.h"

bool FrameSequence::Begin(Shell& shell, FrameFeed* feed)
{
	return feed == nullptr || feed->Input(shell);
}

void FrameSequence::Step(Shell& shell)
{
	shell.StepWorld();
}

void FrameSequence::End(Shell& shell, FrameFeed* feed, Hooks* hooks)
{
	if (hooks != nullptr)
	{
		hooks->BeforeText(shell);
	}
	shell.DrawText();
	if (hooks != nullptr)
	{
		hooks->AfterText(shell);
		hooks->Panel(shell);
	}
	if (feed != nullptr)
	{
		feed->Panel(shell);
	}
	if (feed == nullptr || feed->SwitchesScene())
	{
		shell.SwitchToChosenScene();
	}
	if (feed != nullptr)
	{
		feed->End(shell);
	}
}

void FrameSequence::Run(Shell& shell, FrameFeed* feed, Hooks* hooks)
{
	if (Begin(shell, feed))
	{
		Step(shell);
	}
	// Runs even when the step was skipped, so such a frame still gets its text and panel.
	End(shell, feed, hooks);
}
