// Pictures: the world area of the frame being drawn, and nothing of the panel, written as a
// PNG the right way up; a picture that cannot be written is said so and leaves nothing.
#include "base/Camera.h"
#include "support/FileSizeLimit.h"
#include "support/GlWindow.h"
#include "support/TempFolder.h"
#include "window/Picture.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class PictureTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(getenv("DISPLAY"), nullptr) << "the GL tests need an X server";
		m_window = OpenGlWindow("picture", 640, 480);
		// The world area as the shell sets it: the window left of the 220-pixel panel.
		m_camera.SetViewport(0, 0, 420, 480);
	}
	void TearDown() override { CloseGlWindow(m_window); }

	// Black, with the world area's top-left quarter red and the panel's area green.
	void DrawFrame()
	{
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		glEnable(GL_SCISSOR_TEST);
		glScissor(0, 240, 210, 240);
		glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		glScissor(420, 0, 220, 480);
		glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		glDisable(GL_SCISSOR_TEST);
	}

	int m_window = 0;
	Camera m_camera;
	TempFolder m_folder;
};
}

TEST_F(PictureTest, HoldsTheWorldAreaTheRightWayUp)
{
	EXPECT_EQ(Picture::FileName("Explosions", 512), "Explosions-000512.png");
	EXPECT_EQ(Picture::FileName("Buoyancy - boat", 7), "Buoyancy_-_boat-000007.png");

	DrawFrame();
	std::string path = m_folder.File("Explosions-000001.png");
	std::string error;
	ASSERT_TRUE(Picture::WriteWorldArea(path, m_camera, &error)) << error;

	int width = 0, height = 0, channels = 0;
	unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
	ASSERT_NE(pixels, nullptr);
	EXPECT_EQ(width, 420) << "without the panel";
	EXPECT_EQ(height, 480);
	auto pixel = [&](int x, int y) {
		const unsigned char* p = pixels + 3 * (y * width + x);
		return (p[0] << 16) | (p[1] << 8) | p[2];
	};
	EXPECT_EQ(pixel(0, 0), 0xff0000) << "the top-left quarter is at the top left";
	EXPECT_EQ(pixel(209, 239), 0xff0000);
	EXPECT_EQ(pixel(210, 0), 0x000000);
	EXPECT_EQ(pixel(0, 240), 0x000000);
	EXPECT_EQ(pixel(419, 479), 0x000000);
	int green = 0;
	for (int i = 0; i < width * height; ++i)
	{
		green += pixels[3 * i + 1] > 128 ? 1 : 0;
	}
	EXPECT_EQ(green, 0) << "nothing of the panel's area";
	stbi_image_free(pixels);
}

// The message names the step that failed and why.
TEST_F(PictureTest, ThatCannotBeWrittenIsSaidWithWhyAndLeavesNothing)
{
	DrawFrame();
	std::string error;
	std::string missing = m_folder.File("no-such-folder/Explosions-000001.png");
	EXPECT_FALSE(Picture::WriteWorldArea(missing, m_camera, &error));
	EXPECT_EQ(error, missing + ": the picture cannot be written: no temporary file could be made in " +
						 m_folder.File("no-such-folder") + ": No such file or directory");

	// A folder where the picture would go.
	std::string taken = m_folder.File("Explosions-000002.png");
	std::filesystem::create_directory(taken);
	EXPECT_FALSE(Picture::WriteWorldArea(taken, m_camera, &error));
	EXPECT_EQ(error, taken + ": the picture cannot be written: Is a directory");
	EXPECT_TRUE(std::filesystem::is_directory(taken));

	// A write that fails part of the way, as on a full disk.
	std::string cut = m_folder.File("Explosions-000003.png");
	FileSizeLimit limit(100);
	ASSERT_TRUE(limit.IsSet());
	bool written = Picture::WriteWorldArea(cut, m_camera, &error);
	limit.Lift();
	EXPECT_FALSE(written);
	EXPECT_EQ(error, cut + ": the picture cannot be written: writing failed: File too large");

	std::vector<std::string> left;
	for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
	{
		left.push_back(entry.path().filename().string());
	}
	EXPECT_EQ(left, std::vector<std::string>{"Explosions-000002.png"}) << "no temporary file is left behind";
}
