// framewright-hub: serves the results hub, or administers its owners and tokens.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "hub/hub_command.h"
#include "hub/hub_ids.h"
#include "hub/hub_server.h"
#include "hub/result_store.h"

namespace {

using namespace fw::hub;

int Serve(const HubCommand& command, ResultStore& store) {
    const auto address = ParseListen(command.listen);
    if (!address) {
        std::cerr << "framewright-hub: --listen is not HOST:PORT\n";
        return 2;
    }
    // SIGTERM and SIGINT are taken by one waiting thread, which stops the
    // server: no handler runs inside the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    HubServer server(store, command.uploadsPerMinute);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool served = server.Serve(*address, [](const std::string& url) {
        std::cout << "framewright-hub serves " << url << std::endl;
    });
    if (!served) {
        std::cerr << "framewright-hub: cannot listen on " << command.listen << "\n";
    }
    // Wake the waiting thread if the server ended by itself.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}

int Admin(const HubCommand& command, ResultStore& store) {
    switch (command.action) {
        case HubAction::OwnerAdd:
            store.AddOwner(command.owner, command.visibility);
            std::cout << "owner " << command.owner << " added (results " << command.visibility
                      << " by default)\n";
            return 0;
        case HubAction::OwnerVisibility:
            store.SetOwnerVisibility(command.owner, command.visibility);
            return 0;
        case HubAction::TokenAdd: {
            const std::string token = NewToken();
            store.AddToken(command.owner, command.rig, TokenHash(token));
            // The only time the token is shown: the hub keeps its hash alone.
            std::cout << token << std::endl;
            return 0;
        }
        case HubAction::TokenRevoke:
            if (!store.RevokeToken(command.owner, command.rig)) {
                std::cerr << "framewright-hub: " << command.owner << " has no valid token for rig "
                          << command.rig << "\n";
                return 1;
            }
            return 0;
        case HubAction::AllowAnonymous:
            store.SetAllowAnonymous(command.allow);
            return 0;
        case HubAction::ResultDelete:
            if (!store.Delete(command.resultId)) {
                std::cerr << "framewright-hub: no result " << command.resultId << "\n";
                return 1;
            }
            return 0;
        case HubAction::Serve:
            break;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const HubCommandParse parse = ParseHubCommand(args);
    if (!parse.command) {
        std::cerr << "framewright-hub: " << parse.error << "\n" << kHubUsage;
        return 2;
    }
    HubCommand command = *parse.command;
    try {
        if (command.database.empty()) {
            command.database = DefaultDatabaseUrl();
        }
        const auto store = OpenStore(command.database);
        return command.action == HubAction::Serve ? Serve(command, *store) : Admin(command, *store);
    } catch (const std::exception& e) {
        std::cerr << "framewright-hub: " << e.what() << "\n";
        return 1;
    }
}
