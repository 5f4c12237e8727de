#pragma once
// The renderer rule: DirectX 10 only when asked for and the system can run it
// (major version 6); DirectX 9 in every other case. Start-up, the renderer
// list, a run and a plan entry all choose through it.
#include <string>

namespace fw {

struct RendererChoice {
    std::string storedValue;  // the settings value: "1" DirectX 9, "2" DirectX 10
    std::string title;
    std::string switchText;
    int boxIndex = 0;  // the item of the renderer list
};

// From a stored "Renderer" value; any text but "2" asks for DirectX 9.
RendererChoice ChooseRenderer(const std::string& storedRenderer, bool isVista);

// The stored value an item of the renderer list asks for: item 1 DirectX 10,
// any other item DirectX 9.
std::string StoredRendererOfItem(int item);

}  // namespace fw
