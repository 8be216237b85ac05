#pragma once
// The decoder of a coded segment's payload into its rows. Lines rows of
// Width pixels, Stride bytes apart, bottom-up as stored, are written to
// Out (Lines * Stride bytes); the padding of each row is zeroed. A payload
// that runs short, overflows a row or holds an invalid line code raises
// AC8Exception with what went wrong; nothing is read past Size bytes or
// written past the rows.
#include <cstdint>

// Line-coded rows (flag bit 1 clear): each row starts with its line code,
// unless HasCodes is false (flag bit 0), when every row is plain. E1 and E2
// are the segment's escape bytes.
void AC8DecodeLines(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width, uint16_t Lines,
                    uint32_t Stride, bool HasCodes, uint8_t E1, uint8_t E2);

// Run-coded rows (flag bit 1 set): one stream of runs escaped by E1 that
// goes on across rows.
void AC8DecodeRuns(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width, uint16_t Lines,
                   uint32_t Stride, uint8_t E1);
