#pragma once
#include <string>

namespace engine {

// Makes the player's data folder (store, protected store, device id, log) private:
// the folder 0700 and the game's files in it 0600, those of an earlier run
// included. A folder with the sticky bit or of another owner (/tmp given as the
// folder) keeps its mode, and files not the game's keep theirs.
// False (logged) when the folder cannot be made.
bool PrepareProfileDir(const std::string& dir);

// Creates `path` empty and private (0600) when it is missing, so whatever opens
// it next never has it readable by others; an existing file is made 0600.
void MakePrivateFile(const std::string& path);

}  // namespace engine
