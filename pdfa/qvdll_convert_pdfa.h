/*
 * qvdll_convert_pdfa – converts one PDF file into PDF/A-1 in place.
 *
 * The library is loaded at run time (dlopen of libqvdll_convert_pdfa.so) and
 * bound by name; this header gives the exported functions and the pointer
 * types a host uses with dlsym. Calling order: dll_Load, any number of
 * dll_Convert_To_PDFA_1_4, dll_Free, then unload.
 *
 * Texts are zero-terminated 8-bit texts in the file-system encoding (UTF-8 on
 * Linux), so that a file name passes through unchanged into the error text.
 *
 * The error text: the host passes the address of its own text variable,
 * normally holding NULL. The library sets it to NULL on entry (without
 * releasing what it held) and, on failure, to a text allocated with malloc().
 * The host owns that text and releases it with free(): the C library's
 * allocator is the one allocator shared by library and host. NULL means
 * "empty".
 */
#ifndef QVDLL_CONVERT_PDFA_H
#define QVDLL_CONVERT_PDFA_H

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

#if defined(__GNUC__)
#define QVDLL_EXPORT __attribute__((visibility("default")))
#else
#define QVDLL_EXPORT
#endif

/* Remembers the host's application window (opaque, may be NULL); the title
 * is accepted and not used. No result, no failure. */
QVDLL_EXPORT void dll_Load(void* applicationWindow, const char* applicationTitle);

/* Forgets the window given to dll_Load. */
QVDLL_EXPORT void dll_Free(void);

/* Converts the PDF file fileName into PDF/A-1 in place. True: the file under
 * that name is now the converted file and *errorText is NULL. False: the
 * input is left as it was and *errorText (when errorText is not NULL) holds
 * the reason. Calls from several threads are serialised. */
QVDLL_EXPORT bool dll_Convert_To_PDFA_1_4(const char* fileName, char** errorText);

typedef void (*dll_Load_t)(void* applicationWindow, const char* applicationTitle);
typedef void (*dll_Free_t)(void);
typedef bool (*dll_Convert_To_PDFA_1_4_t)(const char* fileName, char** errorText);

#ifdef __cplusplus
}
#endif

#endif /* QVDLL_CONVERT_PDFA_H */
