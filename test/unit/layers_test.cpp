// The layers of layers.txt held against every #include in the tree: an include names the
// folder of what it includes, and a folder includes only its own files and those of the
// folders its row lets it include. The build's include folders stop most wrong arrows; this
// also catches a header that only the layers above it compile, and an include found beside
// the file rather than through its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const std::string kSourceDir = TESTBED_SOURCE_DIR;

struct Layer
{
	std::string name;
	std::string folder;
	std::vector<std::string> uses;
};

// The table as CMake reads it: a row per layer, lowest first; '#' starts a comment line.
std::vector<Layer> ReadTable(const std::string& path)
{
	std::vector<Layer> layers;
	std::ifstream file(path);
	std::string line;
	while (std::getline(file, line))
	{
		std::istringstream words(line);
		Layer layer;
		if (line.empty() || line[0] == '#' || !(words >> layer.name >> layer.folder))
		{
			continue;
		}
		for (std::string used; words >> used;)
		{
			layer.uses.push_back(used);
		}
		layers.push_back(layer);
	}
	return layers;
}

class LayerRules
{
public:
	explicit LayerRules(std::vector<Layer> layers) : m_layers(std::move(layers)) {}

	const std::vector<Layer>& Layers() const { return m_layers; }

	// The layer whose folder holds the file (a path from the top of the tree): the one with
	// the longest folder, so that tools/bench/ is the benchmark's and not the tools'. Null
	// for a file in none.
	const Layer* Owner(const std::string& file) const
	{
		const Layer* owner = nullptr;
		for (const Layer& layer : m_layers)
		{
			const std::string folder = layer.folder + "/";
			if (file.compare(0, folder.size(), folder) == 0 && (owner == nullptr || layer.folder.size() > owner->folder.size()))
			{
				owner = &layer;
			}
		}
		return owner;
	}

	const Layer* Named(const std::string& name) const
	{
		for (const Layer& layer : m_layers)
		{
			if (layer.name == name)
			{
				return &layer;
			}
		}
		return nullptr;
	}

	// What is wrong with the include of the named header by the file (both as written, the
	// file from the top of the tree); empty when nothing is.
	std::string Judge(const std::string& file, const std::string& header) const
	{
		const Layer* from = Owner(file);
		if (from == nullptr)
		{
			return file + " is in no layer's folder";
		}
		const size_t slash = header.find('/');
		const Layer* to = slash == std::string::npos ? nullptr : Named(header.substr(0, slash));
		const std::string path = to == nullptr ? std::string() : to->folder + header.substr(slash);
		if (to == nullptr || header.find("..") != std::string::npos || header.find("./") != std::string::npos ||
			!fs::is_regular_file(kSourceDir + "/" + path) || Owner(path) != to)
		{
			const std::string named = Spelling(header);
			return named.empty() ? "names no file in a layer's folder, as \"document/Tavrel.h\" does"
								 : "does not name its folder: write \"" + named + "\"";
		}
		if (to != from && std::find(from->uses.begin(), from->uses.end(), to->name) == from->uses.end())
		{
			return "layers.txt: " + from->name + " may include " + List(from->uses) + ", not " + to->name;
		}
		return "";
	}

private:
	// The spelling that names the folder of a file of the header's name, when one layer alone
	// has one; empty otherwise.
	std::string Spelling(const std::string& header) const
	{
		const std::string name = fs::path(header).filename().string();
		std::vector<std::string> found;
		for (const Layer& layer : m_layers)
		{
			const fs::path folder = kSourceDir + "/" + layer.folder;
			for (const auto& entry : fs::recursive_directory_iterator(folder))
			{
				const std::string path = fs::relative(entry.path(), kSourceDir).string();
				if (entry.path().filename() == name && Owner(path) == &layer)
				{
					found.push_back(layer.name + path.substr(layer.folder.size()));
				}
			}
		}
		return found.size() == 1 ? found[0] : "";
	}

	static std::string List(const std::vector<std::string>& names)
	{
		if (names.empty())
		{
			return "nothing but its own";
		}
		std::string list = "its own";
		for (size_t i = 0; i < names.size(); ++i)
		{
			list += (i + 1 == names.size() ? " and " : ", ") + names[i];
		}
		return list;
	}

	std::vector<Layer> m_layers;
};

LayerRules TreeRules()
{
	return LayerRules(ReadTable(kSourceDir + "/layers.txt"));
}

struct Include
{
	std::string file;
	int line;
	std::string header;
};

// Every #include "..." of the tree's sources, and every #include <...> of a layer's header.
std::vector<Include> TreeIncludes(const LayerRules& rules)
{
	static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
	std::vector<Include> includes;
	std::map<std::string, bool> seen;
	for (const Layer& layer : rules.Layers())
	{
		for (const auto& entry : fs::recursive_directory_iterator(kSourceDir + "/" + layer.folder))
		{
			const std::string extension = entry.path().extension().string();
			const std::string file = fs::relative(entry.path(), kSourceDir).string();
			if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp") || seen[file])
			{
				continue;
			}
			seen[file] = true;
			std::ifstream text(entry.path());
			std::string line;
			for (int number = 1; std::getline(text, line); ++number)
			{
				std::smatch match;
				if (!std::regex_search(line, match, include))
				{
					continue;
				}
				const std::string header = match[2];
				const bool quoted = match[1] == "\"";
				if (quoted || rules.Named(header.substr(0, header.find('/'))) != nullptr)
				{
					includes.push_back({file, number, header});
				}
			}
		}
	}
	return includes;
}
}

TEST(Layers, EveryIncludeNamesItsFolderAndFollowsTheTable)
{
	const LayerRules rules = TreeRules();
	const std::vector<Include> includes = TreeIncludes(rules);
	// Read from the tree itself: every library's sources are among them.
	std::map<std::string, int> perLayer;
	for (const Include& include : includes)
	{
		perLayer[rules.Owner(include.file)->name]++;
		const std::string why = rules.Judge(include.file, include.header);
		if (!why.empty())
		{
			ADD_FAILURE() << include.file << ":" << include.line << ": #include \"" << include.header << "\": " << why;
		}
	}
	for (const char* layer : {"base", "document", "scene", "scenes", "shell", "session", "window", "main", "unit"})
	{
		EXPECT_GT(perLayer[layer], 0) << "no includes read from " << layer;
	}
}

// Each layer may include only layers below it in the table, which has no other cycles then.
TEST(Layers, TableNamesItsFoldersLowestFirst)
{
	const LayerRules rules = TreeRules();
	ASSERT_GE(rules.Layers().size(), 8u);
	for (size_t i = 0; i < rules.Layers().size(); ++i)
	{
		const Layer& layer = rules.Layers()[i];
		EXPECT_TRUE(fs::is_directory(kSourceDir + "/" + layer.folder)) << layer.folder;
		for (const std::string& used : layer.uses)
		{
			const Layer* below = rules.Named(used);
			ASSERT_NE(below, nullptr) << layer.name << " may include " << used << ", which is no layer";
			EXPECT_LT(below - rules.Layers().data(), static_cast<std::ptrdiff_t>(i)) << layer.name << " may include " << used;
		}
	}
}

// The judgement itself, on includes the tree could have.
TEST(Layers, WrongArrowsAndBareNamesAreTold)
{
	struct Case
	{
		const char* file;
		const char* header;
		const char* why;
	};
	const Case cases[] = {
		{"Framework/scene/Test.cpp", "scene/Test.h", ""},
		{"Framework/scene/Test.cpp", "document/Tavrel.h", ""},
		{"scenes/car/TopdownCar.cpp", "scenes/common/StepMotion.h", ""},
		{"tools/bench/Main.cpp", "bench/BenchSection.h", ""},
		// Up the table.
		{"Framework/document/Tavrel.h", "scene/Test.h", "layers.txt: document may include its own and base, not scene"},
		{"Framework/base/Camera.h", "shell/Shell.h", "layers.txt: base may include nothing but its own, not shell"},
		{"scenes/SceneEntry.cpp", "shell/Shell.h",
		 "layers.txt: scenes may include its own, base, document and scene, not shell"},
		{"test/unit/shell_test.cpp", "window/ControlPanel.h",
		 "layers.txt: unit may include its own, base, document, scene, scenes, shell, session and support, not window"},
		{"test/e2e/program_test.cpp", "shell/Shell.h", "layers.txt: e2e may include its own and support, not shell"},
		// Not through the folder.
		{"Framework/scene/Test.cpp", "Test.h", "does not name its folder: write \"scene/Test.h\""},
		{"Framework/scene/Test.cpp", "../document/Tavrel.h", "does not name its folder: write \"document/Tavrel.h\""},
		{"Framework/scene/Test.cpp", "Framework/document/Tavrel.h", "does not name its folder: write \"document/Tavrel.h\""},
		{"tools/make_racetrack.cpp", "tools/bench/BenchSection.h", "does not name its folder: write \"bench/BenchSection.h\""},
		{"Framework/scene/Test.cpp", "document/Missing.h", "names no file in a layer's folder, as \"document/Tavrel.h\" does"},
		{"elsewhere/Stray.cpp", "base/Camera.h", "elsewhere/Stray.cpp is in no layer's folder"},
	};
	const LayerRules rules = TreeRules();
	for (const Case& c : cases)
	{
		EXPECT_EQ(rules.Judge(c.file, c.header), c.why) << c.file << " including " << c.header;
	}
}
