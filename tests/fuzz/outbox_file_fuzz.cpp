// libFuzzer target over what the outbox reads back: a file in the outbox
// folder, whatever it holds, and a result file made ready for sharing. A pass
// to a hub that takes everything leaves nothing waiting: the file went to the
// hub or was set aside with its reason, never lost without either. A result
// made ready twice is the same payload under the same name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fakes/fake_file_system.h"
#include "fakes/fake_hub.h"
#include "fuzz/fuzz_check.h"
#include "share/hub_address.h"
#include "share/outbox.h"
#include "share/share_payload.h"

using fw::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const fw::SharePayload payload = fw::MakeSharePayload(bytes, "fuzz.json", size % 2 == 0);
    Check(payload.body.empty() != payload.error.empty(), "a payload and an error, or neither");
    if (!payload.body.empty()) {
        const fw::SharePayload again = fw::MakeSharePayload(payload.body, "fuzz.json", true);
        Check(again.body == payload.body && again.key == payload.key,
              "a payload that changes when made ready again");
    }

    // The name of a result that the bytes may or may not be.
    const std::string key =
        payload.key.empty() ? "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b" : payload.key;
    const std::string folder = "c:\\results\\outbox\\";
    fw::testing::FakeFileSystem files;
    files.AddFile(folder + key + ".json", payload.body.empty() ? bytes : payload.body);
    fw::testing::FakeHub hub;
    hub.token.clear();
    fw::Outbox outbox(files, folder);
    fw::UploadClient client(hub);
    const fw::OutboxPass pass =
        outbox.Send(client, fw::ShareTarget{*fw::ParseHubAddress("http://hub.test/"), ""});
    Check(pass.waiting == 0, "a file left waiting by a hub that takes everything");
    Check(pass.sent + pass.damaged + pass.refused == 1, "a file neither sent nor set aside");
    Check(pass.sent == 0 || hub.stored.count(key) == 1, "sent but not on the hub");
    Check(pass.damaged == 0 || files.FileExists(folder + "damaged\\" + key + ".txt"),
          "set aside without its reason");
    return 0;
}
