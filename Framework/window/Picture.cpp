#include "window/Picture.h"

#include "base/Camera.h"
#include "document/AtomicFile.h"
#include "shell/SceneList.h"

#include <GL/gl.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <vector>

namespace
{
// The encoder's output goes to the file as it comes.
void WriteTo(void* file, void* data, int size)
{
	static_cast<AtomicFile*>(file)->Write(data, static_cast<size_t>(size));
}
}

std::string Picture::FileName(const char* sceneName, int frame)
{
	char number[16];
	snprintf(number, sizeof(number), "-%06d.png", frame);
	return SceneList::PlainName(sceneName) + number;
}

bool Picture::WriteWorldArea(const std::string& path, const Camera& camera, std::string* error)
{
	const int width = camera.m_viewportWidth;
	const int height = camera.m_viewportHeight;
	std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(camera.m_viewportX, camera.m_viewportY, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

	// OpenGL's rows run bottom up.
	stbi_flip_vertically_on_write(1);
	AtomicFile file;
	if (!file.Create(path))
	{
		*error = path + ": the picture cannot be written: " + file.GetError();
		return false;
	}
	// A write that fails is kept by the file, which then refuses the rest and the commit.
	if (stbi_write_png_to_func(WriteTo, &file, width, height, 3, pixels.data(), width * 3) == 0)
	{
		*error = path + ": the picture cannot be written: it cannot be encoded";
		return false;
	}
	if (!file.Commit() || !file.Close())
	{
		*error = path + ": the picture cannot be written: " + file.GetError();
		return false;
	}
	return true;
}
