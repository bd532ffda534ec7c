#pragma once
// The bundled modem simulator as a child process, with no scheduled calls:
// its device is linked at a path in the benchmark's directory, its events go
// to a log there. Ended with SIGTERM (it removes its link) and reaped.
#include <sys/types.h>

#include <string>

class SimulatorProcess {
public:
    SimulatorProcess(const std::string& binary, const std::string& directory);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    /// The symlink to the simulator's device.
    const std::string& device() const { return link_; }

private:
    void awaitDevice(const std::string& binary);
    pid_t pid_ = -1;
    std::string link_;
};
