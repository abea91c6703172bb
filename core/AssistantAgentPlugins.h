// Face descriptions for the installed agent characters, so the character lists offer them beside
// the program's own faces.
#pragma once

namespace Assistant {

// Gives each agent character ("*.acs" in the characters folder, where the agent control loads its
// characters from; the first 128 the folder lists) a ten-line face description "<Name>.bvp" in the
// current folder. "Random"
// is skipped; a description that exists already, in any letter case, is left as it is. Failures
// are skipped: a missing folder gives nothing, a file that cannot be written is left out.
void MakeAgentPlugins();

}  // namespace Assistant
