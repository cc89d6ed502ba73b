// The checked string and memory routines: each takes the caller's module name and line,
// then the run-time routine's own arguments, and ends the program (exit code 1, with a
// line on standard error naming the caller and the argument, written after the terminal
// is put back) when a pointer is null.
#pragma once

#include <cstddef>
#include <cstdint>

size_t x_strlen(const char *pszModule, uint32_t ulLine, const char *psz);
char *x_strcpy(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2);
char *x_strncpy(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2, size_t n);
char *x_strcat(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2);
char *x_strncat(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2, size_t n);
int x_strcmp(const char *pszModule, uint32_t ulLine, const char *psz1, const char *psz2);
// ASCII case only, as the run-time library's: letters compare as lower case.
int x_stricmp(const char *pszModule, uint32_t ulLine, const char *psz1, const char *psz2);
// ASCII case only; both return psz.
char *x_strlwr(const char *pszModule, uint32_t ulLine, char *psz);
char *x_strupr(const char *pszModule, uint32_t ulLine, char *psz);
const char *x_strchr(const char *pszModule, uint32_t ulLine, const char *psz, int ch);
char *x_strchr(const char *pszModule, uint32_t ulLine, char *psz, int ch);
const char *x_strrchr(const char *pszModule, uint32_t ulLine, const char *psz, int ch);
char *x_strrchr(const char *pszModule, uint32_t ulLine, char *psz, int ch);
const char *x_strstr(const char *pszModule, uint32_t ulLine, const char *psz1, const char *psz2);
char *x_strstr(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2);
// The first token of psz1 (psz1 is cut after it); a null psz1 is refused like any other
// null argument, so every call starts a new tokenisation.
char *x_strtok(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2);
const void *x_memchr(const char *pszModule, uint32_t ulLine, const void *p, int ch, size_t n);
void *x_memchr(const char *pszModule, uint32_t ulLine, void *p, int ch, size_t n);
void *x_memset(const char *pszModule, uint32_t ulLine, void *p, int ch, size_t n);
int x_memcmp(const char *pszModule, uint32_t ulLine, const void *p1, const void *p2, size_t n);
// ASCII case only, as x_stricmp.
int x_memicmp(const char *pszModule, uint32_t ulLine, const void *p1, const void *p2, size_t n);
void *x_memcpy(const char *pszModule, uint32_t ulLine, void *p1, const void *p2, size_t n);
void *x_memmove(const char *pszModule, uint32_t ulLine, void *p1, const void *p2, size_t n);
