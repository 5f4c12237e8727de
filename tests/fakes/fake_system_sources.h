/*
 * Answers the system facts from public fields that a test sets, and logs each read and each cursor
 * change to calls by name, in the order they happen. Unlike StubSystemSources, its defaults are
 * empty or zero, and AdapterName can be made to throw.
 */
#pragma once
// System facts from fixed values; every read and cursor change is recorded in
// order, and the adapter can be made to fail.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system_sources.h"

namespace fw {

class FakeSystemSources : public SystemSources {
public:
    std::string productName = "Windows XP";
    std::uint64_t physicalMemory = 0;
    std::string cpuBrand;
    int cpuMegahertz = 0;
    std::string adapterName;
    std::uint32_t adapterMemory = 0;
    std::string adapterDriverVersion;
    // Makes AdapterName throw std::runtime_error after it has logged the read.
    bool adapterFails = false;
    // The cursor state last set: true after SetBusyCursor(true).
    bool busy = false;
    std::vector<std::string> calls;

    std::string ProductName() override {
        calls.push_back("ProductName");
        return productName;
    }
    std::uint64_t TotalPhysicalMemory() override {
        calls.push_back("TotalPhysicalMemory");
        return physicalMemory;
    }
    std::string CpuBrand() override {
        calls.push_back("CpuBrand");
        return cpuBrand;
    }
    int CpuMegahertz() override {
        calls.push_back("CpuMegahertz");
        return cpuMegahertz;
    }
    std::string AdapterName() override {
        calls.push_back("AdapterName");
        // The read is logged before the throw, so calls shows which read failed and which reads
        // came before it.
        if (adapterFails) {
            throw std::runtime_error("display adapter unreadable");
        }
        return adapterName;
    }
    std::uint32_t AdapterMemory() override {
        calls.push_back("AdapterMemory");
        return adapterMemory;
    }
    std::string AdapterDriverVersion() override {
        calls.push_back("AdapterDriverVersion");
        return adapterDriverVersion;
    }
    void SetBusyCursor(bool on) override {
        calls.push_back(on ? "BusyCursor" : "DefaultCursor");
        busy = on;
    }
};

}  // namespace fw
