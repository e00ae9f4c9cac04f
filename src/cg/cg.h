#pragma once
// The picture layer: the scene kept off screen, the pictures and sprites
// loaded from the data folder, the half-brightness copy that lies under the
// text window, and whole-surface pixel access.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dib.h"
#include "platform/surface.h"

namespace CG {

using platform::Surface;

// The display as it was at start-up; 16 bits selects the word form of the
// pixel work, every other depth the byte form.
extern int ScreenWidth, ScreenHeight, ScreenDepth;

extern Surface BackBuffer;  // the composed scene, exactly as the window should show it
extern Surface LoadBuffer;  // the picture or sprite loaded last
extern Surface MaskBuffer;  // the mask of the sprite loaded last
extern Surface DimBuffer;   // BackBuffer at half brightness, as of the last RefreshDimmed

void StartUp();   // reads the display metrics
void ShutDown();  // releases the surfaces
// Creates the four surfaces for a client area of the given size; DimBuffer
// takes BackBuffer's size at the first RefreshDimmed.
void CreateSurfaces(int width, int height);
// The same in two steps, so that the first picture can go on screen
// between them: EmptySurfaces makes all four new and empty, at the
// display's depth; SizeBackBuffer gives BackBuffer the client area, black.
void EmptySurfaces();
void SizeBackBuffer(int width, int height);

// Each takes a full path; false (after a message) when no file is there.
// A file that is there but cannot be decoded raises platform::Error.
bool LoadPicture(const std::string& path);
bool LoadSprite(const std::string& path);
bool LoadSpriteMask(const std::string& path);

void ShowBackBuffer(Surface& window);
bool ShowDimmed(Surface& window);
// The loaded picture becomes BackBuffer and is drawn on the window;
// PresentLoaded also rebuilds DimBuffer from it, which ShowLoaded leaves
// to a RefreshDimmed of the caller's.
void ShowLoaded(Surface& window);
void PresentLoaded(Surface& window);
// The picture ShowLoaded puts in BackBuffer, in BackBuffer (once sized).
void TakeLoaded();
// For a first picture that a window's canvas took whole instead of having
// it drawn (platform::Backend::AdoptCanvas): LoadBuffer and BackBuffer
// (once sized) get it back from the window, as ShowLoaded leaves them.
void TakeLoadedBack(const Surface& window);
void CompositeSprite(int x, int y, const Surface& mask);
void RefreshDimmed();

// All rows of a surface at ScreenDepth in the device-independent layout
// (bottom-up rows padded to four bytes). Owned by whoever grabbed it.
struct PixelBlock {
    std::unique_ptr<platform::BitmapInfo> info;
    std::vector<uint8_t> bits;
};
bool GrabPixels(const Surface& surface, PixelBlock& block);
void PutPixels(const PixelBlock& block, Surface& surface);

// Timed transitions onto the window (the main window's canvas). Each
// answers false when a wait reported that the story must stop; the fades
// also when the pixels cannot be read or (fading in) LoadBuffer and
// BackBuffer differ in size.
bool RevealSprite(int x, int y, Surface& window);
bool WipeIn(Surface& window);
bool FadeOutBlack(Surface& window);
bool FadeOutWhite(Surface& window);
bool FadeInBlack(Surface& window);
bool FadeInWhite(Surface& window);

// The halving kernels, shared with the benchmarks: n bytes or words.
void HalveBytes(uint8_t* dst, const uint8_t* src, size_t n);
void HalveWords(uint16_t* dst, const uint16_t* src, size_t n);

}  // namespace CG
