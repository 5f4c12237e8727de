/*
 * Each drawing call on a RecordingCanvas is added to its public `calls` list as a DrawCall instead
 * of being painted, and text calls store the size given by the fixed Measure rule. Tests read that
 * list through Texts and FindText. A test that reaches surfaces only through
 * RecordingSurfaceFactory reads the factory's `drawn` list instead, which each canvas's destructor
 * fills with its calls. Pixels returns a plain white image, so code that exports the surface can
 * carry on.
 */
#include "fakes/recording_canvas.h"

namespace fw::testing {

std::vector<DrawCall> RecordingCanvas::Texts() const {
    std::vector<DrawCall> texts;
    for (const DrawCall& call : calls) {
        if (call.kind == DrawCall::Kind::Text || call.kind == DrawCall::Kind::TextRotated) {
            texts.push_back(call);
        }
    }
    return texts;
}

const DrawCall* RecordingCanvas::FindText(const std::string& text) const {
    for (const DrawCall& call : calls) {
        if ((call.kind == DrawCall::Kind::Text || call.kind == DrawCall::Kind::TextRotated) &&
            call.text == text) {
            // The pointer points into `calls`, so it stops being valid once `calls` grows or is
            // destroyed.
            return &call;
        }
    }
    return nullptr;
}

void RecordingCanvas::FillRect(int x, int y, int w, int h, Rgb colour) {
    calls.push_back(DrawCall{DrawCall::Kind::FillRect, x, y, w, h, colour, {}, {}, {}});
}

void RecordingCanvas::FillGradientVertical(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    calls.push_back(DrawCall{DrawCall::Kind::Gradient, x, y, w, h, top, bottom, {}, {}});
}

void RecordingCanvas::FrameRect(int x, int y, int w, int h, Rgb colour) {
    calls.push_back(DrawCall{DrawCall::Kind::Frame, x, y, w, h, colour, {}, {}, {}});
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2, Rgb colour) {
    calls.push_back(DrawCall{DrawCall::Kind::Line, x1, y1, x2, y2, colour, {}, {}, {}});
}

RecordingCanvas::~RecordingCanvas() {
    if (keepCallsIn_ != nullptr) {
        // Surfaces add their calls when they are destroyed, so each surface's calls sit together
        // in `drawn`, in the order the surfaces were destroyed.
        keepCallsIn_->insert(keepCallsIn_->end(), calls.begin(), calls.end());
    }
}

void RecordingCanvas::Text(int x, int y, const std::string& text, const FontStyle& font,
                           Rgb colour) {
    const TextSize size = Measure(text, font);
    calls.push_back(
        DrawCall{DrawCall::Kind::Text, x, y, size.width, size.height, colour, {}, text, font});
}

void RecordingCanvas::TextRotated90(int x, int y, const std::string& text, const FontStyle& font,
                                    Rgb colour) {
    const TextSize size = Measure(text, font);
    // The size is stored turned, height first: for "ab" at 12 px, Measure gives 12 wide and 15
    // high, so the call keeps width 15 and height 12.
    calls.push_back(DrawCall{
        DrawCall::Kind::TextRotated, x, y, size.height, size.width, colour, {}, text, font});
}

RgbImage RecordingCanvas::Pixels() const {
    RgbImage white;
    white.width = width_;
    white.height = height_;
    // The cast to size_t comes before the multiplication, so the product is not computed in int.
    // The image has three bytes per pixel, and each byte is 255.
    white.rgb.assign(static_cast<std::size_t>(width_) * height_ * 3, 255);
    return white;
}

std::unique_ptr<BitmapSurface> RecordingSurfaceFactory::Create(int width, int height) {
    // The size is recorded even when `fail` makes Create return null.
    created.push_back(TextSize{width, height});
    if (fail) {
        return nullptr;
    }
    return std::make_unique<RecordingCanvas>(width, height, &drawn);
}

}  // namespace fw::testing
