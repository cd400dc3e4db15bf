// Writes a document so that the file it replaces is never left half-written: the text goes
// to a new file in the target's folder, which replaces the target only once it is wholly
// written and flushed to the disk. On any failure the target is as it was. A target that is a
// symbolic link is followed to the file it points to, which is replaced; the link stays.
#ifndef DOCUMENT_FILE_H
#define DOCUMENT_FILE_H

#include <string>

class DocumentFile
{
public:
	enum Result
	{
		e_written,
		// No file could be made in the target's folder (it is missing or not writable).
		e_notOpened,
		// Writing, flushing or the replacement failed (a full disk, a folder in the way).
		e_notWritten
	};

	// why receives the system's reason on failure.
	static Result Replace(const std::string& path, const std::string& text, std::string* why);
};

#endif
