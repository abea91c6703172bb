/* VelsMind: finds the best reply to a sentence in a brain data file.
 *
 * Each function reads its data file once, writes the chosen reply as a zero-terminated text into
 * the caller's buffer and returns a number; -1 means the file could not be opened (or a pointer
 * argument that must be given was null, or memory ran out), and then the buffer is not written.
 * Texts are 8-bit (Windows-1252) bytes. Buffers: at least 4096 bytes for qbrain, keybrain and
 * convbrain (at most 4095 characters and the zero are written), at least 1024 bytes for fragmatch
 * (at most 1023 characters and the zero). A null sentence counts as an empty one. */
#ifndef VELSMIND_H
#define VELSMIND_H

#include <stdint.h>

#if defined(__GNUC__)
#define VELSMIND_API __attribute__((visibility("default")))
#else
#define VELSMIND_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Question-and-answer file: writes the chosen answer line ("" when none) and returns its score
 * 0 to 100. */
VELSMIND_API int32_t qbrain(const char* sentence, const char* path, char* output);

/* Keyword file: writes the chosen response ("" when none) and returns 0. levelFour == 1 admits
 * the replies of priority-4 records. */
VELSMIND_API int32_t keybrain(const char* sentence, const char* path, char* output, int32_t levelFour);

/* Conversation file: scores against two sentences (the first counting double), writes the chosen
 * reply line ("" when none) and returns its score 0 to 100. */
VELSMIND_API int32_t convbrain(const char* first, const char* second, const char* path, char* output);

/* Fragment file: writes the first line that the sentence overlaps in part and returns 0; when no
 * line matches the buffer is left as it was. */
VELSMIND_API int32_t fragmatch(const char* sentence, const char* path, char* output);

#ifdef __cplusplus
}
#endif

#endif
