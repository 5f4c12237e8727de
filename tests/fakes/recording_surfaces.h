/*
 * BlankSurface accepts every drawing call and throws it away. It measures text as half the font
 * height per character and exactly the font height tall, and it returns a white image of its own
 * size. BlankSurfaceFactory makes a new BlankSurface for each Create call and never returns null.
 */
#pragma once
// A surface factory for run tests: surfaces that draw nothing and hand out a
// white picture of the requested size.
#include <memory>

#include "platform/canvas.h"

namespace fw::testing {

class BlankSurface : public BitmapSurface {
public:
    BlankSurface(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void FillRect(int, int, int, int, Rgb) override {}
    void FillGradientVertical(int, int, int, int, Rgb, Rgb) override {}
    void FrameRect(int, int, int, int, Rgb) override {}
    void Line(int, int, int, int, Rgb) override {}
    void Text(int, int, const std::string&, const FontStyle&, Rgb) override {}
    void TextRotated90(int, int, const std::string&, const FontStyle&, Rgb) override {}
    TextSize MeasureText(const std::string& text, const FontStyle& font) const override {
        // The multiplication comes before the halving, so odd heights lose less: "abc" at 11 px
        // gives 33 / 2 = 16 wide and 11 high.
        return {static_cast<int>(text.size()) * font.pixelHeight / 2, font.pixelHeight};
    }
    RgbImage Pixels() const override {
        // The image has three bytes per pixel, and each one is 255.
        return RgbImage{width_, height_,
                        std::vector<std::uint8_t>(static_cast<size_t>(width_) * height_ * 3, 255)};
    }

private:
    int width_;
    int height_;
};

class BlankSurfaceFactory : public SurfaceFactory {
public:
    std::unique_ptr<BitmapSurface> Create(int width, int height) override {
        return std::make_unique<BlankSurface>(width, height);
    }
};

}  // namespace fw::testing
