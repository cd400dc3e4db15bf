// Saving the running world: the file name, what a saved document holds, and saving that
// never corrupts what was there.
#include "document/AtomicFile.h"
#include "document/Tavrel.h"
#include "scene/Test.h"
#include "shell/SceneList.h"
#include "shell/Shell.h"
#include "support/CoutCapture.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
class SavingWorlds : public ::testing::Test
{
protected:
	void ChooseScene(int index)
	{
		CoutCapture out;
		m_shell.ChooseScene(index);
		m_shell.SwitchToChosenScene();
	}
	bool Save(const std::string& path)
	{
		m_shell.SetDocumentName(path);

		CoutCapture out;
		bool saved = m_shell.SaveWorld();
		m_output = out.Text();
		return saved;
	}
	std::vector<std::string> FilesInFolder() const
	{
		std::vector<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
		{
			names.push_back(entry.path().filename().string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	TempFolder m_folder;
	Shell m_shell;
	std::string m_output;
};

int Count(const std::string& text, const std::string& what)
{
	int count = 0;
	for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
	{
		++count;
	}
	return count;
}

struct Motion
{
	b2Vec2 position;
	b2Vec2 velocity;
	float angle;
};

// The dynamic bodies' motion, in an order that does not depend on the body list's.
std::vector<Motion> DynamicMotion(b2World* world)
{
	std::vector<Motion> motion;
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetType() == b2_dynamicBody)
		{
			motion.push_back({b->GetPosition(), b->GetLinearVelocity(), b->GetAngle()});
		}
	}
	std::sort(motion.begin(), motion.end(), [](const Motion& a, const Motion& b) {
		return a.position.x != b.position.x ? a.position.x < b.position.x : a.position.y < b.position.y;
	});
	return motion;
}
}

TEST_F(SavingWorlds, TheFileNameFollowsTheSceneUntilTheUserEditsIt)
{
	struct Case
	{
		int index;
		const char* name;
	};
	const Case cases[] = {{0, "Explosions.json"}, {2, "Buoyancy_-_boat.json"}, {3, "One-way_walls_example.json"},
						  {5, "Top-down_car_race.json"}};
	EXPECT_EQ(m_shell.GetDocumentName(), "Explosions.json");
	for (const Case& c : cases)
	{
		ChooseScene(c.index);
		EXPECT_EQ(m_shell.GetDocumentName(), c.name);
	}
	EXPECT_EQ(SceneList::DocumentNameFor("a.b c/d\xC3\xA9"), "a_b_c_d__.json");

	m_shell.SetDocumentName("mine.json");

	ChooseScene(1);
	EXPECT_EQ(m_shell.GetDocumentName(), "mine.json");

	// A document opened by the name typed is never the save target: a later Ctrl+S would
	// overwrite the source with the simulated state. A name that failed stays to be mended.
	std::string source = m_folder.Write("source.json", "{\"body\":[]}");
	std::string broken = m_folder.Write("broken.json", "{");
	CoutCapture out;
	m_shell.SetDocumentName(broken);

	EXPECT_FALSE(m_shell.OpenDocument(broken));
	EXPECT_EQ(m_shell.GetDocumentName(), broken);
	m_shell.SetDocumentName(source);
	ASSERT_TRUE(m_shell.OpenDocument(source));
	EXPECT_EQ(m_shell.GetDocumentName(), "source_json.json");
	ChooseScene(0);
	EXPECT_EQ(m_shell.GetDocumentName(), "Explosions.json");
}

// Save Explosions just after a blast, open the file, and the same bodies fly on.
TEST_F(SavingWorlds, ASavedWorldOpensAndRunsOnFromWhereItWasSaved)
{
	// The blast ball falls among the boxes, then blows them apart.
	for (int i = 0; i < 150; ++i)
	{
		m_shell.StepScene();
	}
	m_shell.KeyPressed('b');
	for (int i = 0; i < 3; ++i)
	{
		m_shell.StepScene();
	}
	b2World* live = m_shell.GetScene()->GetWorld();
	std::string path = m_folder.File("Explosions.json");
	ASSERT_TRUE(Save(path));
	// The message counts what the file holds.
	Tavrel reader(false);
	std::unique_ptr<b2World> written(reader.loadFromFile(path.c_str()));
	ASSERT_NE(written, nullptr);
	std::string saved = "Saved " + std::to_string(written->GetBodyCount()) + " bodies and " +
						std::to_string(written->GetJointCount()) + " joints to " + path;
	EXPECT_EQ(m_output, saved + "\n");
	EXPECT_EQ(m_shell.Notice(), saved);
	std::vector<Motion> before = DynamicMotion(live);
	float fastest = 0.0f;
	for (const Motion& m : before)
	{
		fastest = b2Max(fastest, m.velocity.Length());
	}
	ASSERT_GT(fastest, 5.0f) << "the blast has thrown bodies";

	CoutCapture out;
	ASSERT_TRUE(m_shell.OpenDocument(path));
	std::vector<Motion> reopened = DynamicMotion(m_shell.GetScene()->GetWorld());
	ASSERT_EQ(reopened.size(), before.size());
	for (size_t i = 0; i < before.size(); ++i)
	{
		// Bit patterns: exactly the same state.
		EXPECT_EQ(reopened[i].position, before[i].position) << i;
		EXPECT_EQ(reopened[i].velocity, before[i].velocity) << i;
		EXPECT_EQ(reopened[i].angle, before[i].angle) << i;
	}
	for (int i = 0; i < 5; ++i)
	{
		m_shell.StepScene();
	}
	std::vector<Motion> flown = DynamicMotion(m_shell.GetScene()->GetWorld());
	float moved = 0.0f;
	for (size_t i = 0; i < flown.size(); ++i)
	{
		moved = b2Max(moved, b2Distance(flown[i].position, reopened[i].position));
	}
	EXPECT_GT(moved, 5.0f * fastest / 60.0f * 0.5f) << "they fly on";
}

// What the base adds for the user's hand is no part of the world: saving and reopening again
// and again gives the same document, and a body held by the mouse is not held in the file.
TEST_F(SavingWorlds, SavingLeavesOutTheGrabAndTheOriginBody)
{
	std::string first = m_folder.File("first.json");
	ASSERT_TRUE(Save(first));
	CoutCapture out;
	ASSERT_TRUE(m_shell.OpenDocument(first));
	std::string second = m_folder.File("second.json");
	ASSERT_TRUE(Save(second));
	EXPECT_EQ(TempFolder::Read(second), TempFolder::Read(first)) << "the world grew on its way round";

	// Grab a dynamic body of the reopened world and save while holding it.
	b2Body* held = nullptr;
	for (b2Body* body = m_shell.GetScene()->GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (body->GetType() == b2_dynamicBody && body->GetFixtureList() != nullptr)
		{
			held = body;
		}
	}
	ASSERT_NE(held, nullptr);
	m_shell.GetScene()->MousePressed(held->GetWorldCenter());
	ASSERT_NE(m_shell.GetScene()->GetGrabJoint(), nullptr);
	std::string grabbed = m_folder.File("grabbed.json");
	ASSERT_TRUE(Save(grabbed));
	EXPECT_EQ(Count(TempFolder::Read(grabbed), "\"mouse\""), 0);
	EXPECT_EQ(Count(TempFolder::Read(grabbed), "\"type\""), Count(TempFolder::Read(first), "\"type\""));
}

TEST_F(SavingWorlds, NamesAndReadableFloatsAreKept)
{
	ChooseScene(5);
	std::string hex = m_folder.File("hex.json");
	ASSERT_TRUE(Save(hex));
	std::string text = TempFolder::Read(hex);
	const NameStore* reader = m_shell.GetScene()->GetNames();
	ASSERT_NE(reader, nullptr);
	std::vector<b2Body*> barrels;
	std::vector<b2Fixture*> water;
	ASSERT_GT(reader->findBodies("barrel", barrels), 0);
	ASSERT_GT(reader->findFixtures("water", water), 0);
	EXPECT_EQ(Count(text, "\"name\" : \"barrel\""), static_cast<int>(barrels.size()));
	EXPECT_EQ(Count(text, "\"name\" : \"water\""), static_cast<int>(water.size()));
	EXPECT_NE(text.find("\"3E4CCCCD\""), std::string::npos) << "bit patterns by default";

	m_shell.SetReadableFloats(1 != 0);
	std::string readable = m_folder.File("readable.json");
	ASSERT_TRUE(Save(readable));
	text = TempFolder::Read(readable);
	EXPECT_EQ(text.find("\"3E4CCCCD\""), std::string::npos);
	EXPECT_NE(text.find("0.2"), std::string::npos);
	EXPECT_EQ(Count(text, "\"name\" : \"barrel\""), static_cast<int>(barrels.size()));
}

TEST_F(SavingWorlds, AFailedSaveSaysWhichStepFailedAndWhyLeavesNoTraceAndTheSceneRunsOn)
{
	// Root writes anywhere, so the folders fail for other reasons than permissions.
	std::string plainFile = m_folder.Write("plain.txt", "not a folder");
	std::filesystem::create_directory(m_folder.File("folder.json"));
	// A pipe stays a pipe: it is not swapped for a plain file.
	std::string pipe = m_folder.File("pipe.json");
	ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
	std::filesystem::create_symlink("pipe.json", m_folder.File("to-pipe.json"));
	struct Case
	{
		std::string path;
		std::string message;
		std::string notice;
	};
	auto notOpened = [](const std::string& path, const std::string& why) {
		return Case{path, "Could not open file " + path + " for writing\n", "Could not save " + path + ": " + why};
	};
	const Case cases[] = {
		notOpened(plainFile + "/world.json", "no temporary file could be made in " + plainFile + ": Not a directory"),
		notOpened(m_folder.File("missing/world.json"),
				  "no temporary file could be made in " + m_folder.File("missing") + ": No such file or directory"),
		// A folder that exists, in which no file can be made.
		notOpened("/proc/world.json", "no temporary file could be made in /proc: No such file or directory"),
		notOpened(m_folder.File("folder.json"), "Is a directory"),
		notOpened(m_folder.File("to-pipe.json"), "not a regular file"),
	};
	const std::vector<std::string> files = FilesInFolder();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.path);
		EXPECT_FALSE(Save(c.path));
		EXPECT_EQ(m_output, c.message);
		EXPECT_EQ(m_shell.Notice(), c.notice);
		EXPECT_EQ(FilesInFolder(), files) << "no temporary file is left behind";
		EXPECT_EQ(TempFolder::Read(plainFile), "not a folder");
		m_shell.StepScene();
	}
	EXPECT_GT(m_shell.GetScene()->GetStepsTaken(), 0);
	EXPECT_TRUE(std::filesystem::is_fifo(pipe));

	// Saving by a plain name from a working folder where nothing can be made names that folder.
	std::string previous = std::filesystem::current_path().string();
	ASSERT_EQ(chdir("/proc"), 0);
	bool saved = Save("world.json");
	ASSERT_EQ(chdir(previous.c_str()), 0);
	EXPECT_FALSE(saved);
	EXPECT_EQ(m_shell.Notice(), "Could not save world.json: no temporary file could be made in /proc: No such file or directory");

	m_shell.SetDocumentName("");
	EXPECT_FALSE(m_shell.SaveWorld());
	EXPECT_EQ(m_shell.Notice(), "Name a file to save the world to");
}

// The temporary file beside the target has a name of its own, which must fit wherever the
// target's does: a name the file system takes is saved to, whatever its length.
TEST_F(SavingWorlds, ANameAsLongAsTheFileSystemTakesIsSavedTo)
{
	const long longest = pathconf(m_folder.Path().c_str(), _PC_NAME_MAX);
	ASSERT_GT(longest, 8);
	for (long length : {longest - 8, longest - 1, longest})
	{
		SCOPED_TRACE(length);
		std::string name = std::string(static_cast<size_t>(length) - 5, 'w') + ".json";
		ASSERT_TRUE(Save(m_folder.File(name))) << m_shell.Notice();
		EXPECT_EQ(FilesInFolder(), std::vector<std::string>{name});
		std::filesystem::remove(m_folder.File(name));
	}
	std::string tooLong = m_folder.File(std::string(static_cast<size_t>(longest) - 4, 'w') + ".json");
	EXPECT_FALSE(Save(tooLong));
	EXPECT_EQ(m_shell.Notice(), "Could not save " + tooLong + ": the new file could not be put in its place: File name too long");
	EXPECT_TRUE(FilesInFolder().empty());
}

// A process killed while it saves leaves its temporary file, named after the document and
// the process. The next save of that document removes such files of processes that are gone,
// and nothing else: not one of a process that lives, of another document, or of another shape.
TEST_F(SavingWorlds, ASaveRemovesTheTemporariesOfItsDocumentLeftByProcessesThatAreGone)
{
	const std::string path = m_folder.File("world.json");
	const pid_t killed = fork();
	ASSERT_GE(killed, 0);
	if (killed == 0)
	{
		AtomicFile file;
		if (file.Create(path) && file.Write(std::string(100000, 'x')))
		{
			raise(SIGKILL);
		}
		_exit(1);
	}
	int status = 0;
	ASSERT_EQ(waitpid(killed, &status, 0), killed);
	ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child could not make its file";
	const std::vector<std::string> left = FilesInFolder();
	ASSERT_EQ(left.size(), 1u);
	const std::string start = ".world.json." + std::to_string(killed) + ".";
	EXPECT_EQ(left[0].rfind(start, 0), 0u) << left[0];
	EXPECT_EQ(left[0].size(), start.size() + 6) << left[0];

	// The killed process is gone (and reaped); this one and its parent live.
	const std::string dead = std::to_string(killed);
	m_folder.Write(".world.json." + dead + ".Ab3dE9", "gone too");
	const std::vector<std::string> kept = {
		".world.json." + std::to_string(getpid()) + ".Ab3dE9",
		".world.json." + std::to_string(getppid()) + ".Ab3dE9",
		".other.json." + dead + ".Ab3dE9",
		".world.json." + dead + ".Ab3dE",
		".world.json." + dead + ".Ab3dE9x",
		".world.json." + dead + ".Ab-dE9",
		".world.json.0" + dead + ".Ab3dE9",
		".world.json.Ab3dE9",
		"world.json." + dead + ".Ab3dE9",
	};
	for (const std::string& name : kept)
	{
		m_folder.Write(name, "kept");
	}
	std::filesystem::create_directory(m_folder.File(".world.json." + dead + ".folder"));

	ChooseScene(0);
	ASSERT_TRUE(Save(path)) << m_shell.Notice();
	std::vector<std::string> expected = kept;
	expected.push_back(".world.json." + dead + ".folder");
	expected.push_back("world.json");
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(FilesInFolder(), expected);
}

// A write that fails part of the way (the disk fills up) leaves the good file that stood
// there whole; a save that succeeds replaces it, keeping its permissions.
TEST_F(SavingWorlds, TheExistingFileIsLeftWholeWhenTheWriteFailsPartWay)
{
	std::string path = m_folder.Write("world.json", "{ \"the\": \"good one\" }");
	std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
										   std::filesystem::perms::group_read);
	FileSizeLimit limit(4096);
	ASSERT_TRUE(limit.IsSet());
	bool saved = Save(path);
	limit.Lift();

	EXPECT_FALSE(saved);
	EXPECT_EQ(m_output, "Could not write file " + path + ": writing failed: File too large\n");
	EXPECT_EQ(TempFolder::Read(path), "{ \"the\": \"good one\" }");
	EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"world.json"});

	ASSERT_TRUE(Save(path));
	EXPECT_GT(TempFolder::Read(path).size(), 4096u);
	EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"world.json"});
	EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
			  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

// Saving through a symbolic link replaces the file the link points to, through a chain of
// links and relative targets, and the links stay links. A dangling link names the file to
// create, in the folder it points into; a link into a missing folder or a cycle saves nothing.
TEST_F(SavingWorlds, SavingThroughALinkReplacesTheFileItPointsTo)
{
	namespace fs = std::filesystem;
	fs::create_directory(m_folder.File("real"));
	std::string real = m_folder.Write("real/world.json", "old");
	fs::create_symlink("real/world.json", m_folder.File("inner.json"));
	fs::create_symlink(m_folder.File("inner.json"), m_folder.File("outer.json"));
	fs::create_symlink("real/new.json", m_folder.File("dangling.json"));
	fs::create_symlink("missing/new.json", m_folder.File("nowhere.json"));
	fs::create_symlink("loop-b.json", m_folder.File("loop-a.json"));
	fs::create_symlink("loop-a.json", m_folder.File("loop-b.json"));
	const std::vector<std::string> links = {"dangling.json", "inner.json", "loop-a.json", "loop-b.json",
											"nowhere.json", "outer.json", "real"};
	ASSERT_EQ(FilesInFolder(), links);

	for (const char* link : {"inner.json", "outer.json"})
	{
		SCOPED_TRACE(link);
		m_folder.Write("real/world.json", "old");
		ASSERT_TRUE(Save(m_folder.File(link)));
		EXPECT_EQ(m_output.rfind("Saved ", 0), 0u);
		EXPECT_NE(TempFolder::Read(real), "old");
		EXPECT_TRUE(fs::is_symlink(m_folder.File(link)));
		EXPECT_EQ(FilesInFolder(), links);
	}
	EXPECT_EQ(fs::read_symlink(m_folder.File("inner.json")), "real/world.json");

	ASSERT_TRUE(Save(m_folder.File("dangling.json")));
	EXPECT_TRUE(fs::is_symlink(m_folder.File("dangling.json")));
	EXPECT_EQ(TempFolder::Read(m_folder.File("real/new.json")), TempFolder::Read(real));

	EXPECT_FALSE(Save(m_folder.File("nowhere.json")));
	EXPECT_EQ(m_shell.Notice(), "Could not save " + m_folder.File("nowhere.json") + ": no temporary file could be made in " +
									m_folder.File("missing") + ": No such file or directory");
	EXPECT_FALSE(Save(m_folder.File("loop-a.json")));
	EXPECT_EQ(m_shell.Notice(), "Could not save " + m_folder.File("loop-a.json") +
									": its symbolic links cannot be followed: Too many levels of symbolic links");
	EXPECT_EQ(FilesInFolder(), links);
	EXPECT_TRUE(fs::is_symlink(m_folder.File("loop-a.json")));
}

// A scene that keeps the keys it is given.
class KeyRecorder : public ::Test
{
public:
	void KeyPressed(unsigned char key) override { m_pressed += static_cast<char>(key); }
	std::string m_pressed;
};

TEST_F(SavingWorlds, CtrlSSavesAndNeverReachesTheScene)
{
	KeyRecorder* recorder = new KeyRecorder;
	m_shell.RunScene(recorder);
	std::string path = m_folder.File("keyed.json");
	m_shell.SetDocumentName(path);
	CoutCapture out;
	m_shell.KeyPressed(kKeySave);
	m_shell.KeyPressed('a');
	EXPECT_EQ(out.Text().rfind("Saved ", 0), 0u);
	EXPECT_TRUE(std::filesystem::exists(path));
	EXPECT_EQ(recorder->m_pressed, "a") << "only the scene's own key reaches it";
}

// A name typed without an extension saves a document the folder's list shows, and the
// message counts in the singular where there is one.
TEST_F(SavingWorlds, ANameWithoutAnExtensionSavesAJsonDocumentCountedInWords)
{
	m_shell.RunScene(new ::Test);
	b2World* world = m_shell.GetScene()->GetWorld();
	b2BodyDef def;
	def.type = b2_dynamicBody;
	b2Body* a = world->CreateBody(&def);
	b2CircleShape circle;
	circle.m_radius = 0.5f;
	a->CreateFixture(&circle, 1.0f);
	b2Body* b = world->CreateBody(&def);
	b->CreateFixture(&circle, 1.0f);
	b2DistanceJointDef rod;
	rod.Initialize(a, b, a->GetPosition(), b->GetPosition() + b2Vec2(1.0f, 0.0f));
	world->CreateJoint(&rod);

	ASSERT_TRUE(Save(m_folder.File("pair")));
	EXPECT_TRUE(std::filesystem::exists(m_folder.File("pair.json")));
	EXPECT_FALSE(std::filesystem::exists(m_folder.File("pair")));
	EXPECT_EQ(m_output, "Saved 2 bodies and 1 joint to " + m_folder.File("pair.json") + "\n");

	world->DestroyBody(b);
	ASSERT_TRUE(Save(m_folder.File("one.world")));
	EXPECT_EQ(m_output, "Saved 1 body and 0 joints to " + m_folder.File("one.world") + "\n") << "an extension of its own is kept";
}
