/*
 * Turns a stored "2" into the DirectX 10 choice only when isVista holds, any other case into
 * DirectX 9.
 */
#include "bench/renderer_choice.h"

namespace fw {

RendererChoice ChooseRenderer(const std::string& storedRenderer, bool isVista) {
    if (storedRenderer == "2" && isVista) {
        return {"2", "DirectX 10", "-DX10", 1};
    }
    return {"1", "DirectX 9", "-DX9", 0};
}

std::string StoredRendererOfItem(int item) {
    return item == 1 ? "2" : "1";
}

}  // namespace fw
