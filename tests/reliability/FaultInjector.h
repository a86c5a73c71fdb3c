#pragma once

#include "platform/SysCalls.h"

#include <QString>
#include <cerrno>
#include <cstring>

// Makes the Nth file-system call from now on fail with a chosen error, through the fault hook of
// the sys wrappers: an operation run for N = 1, 2, ... until it no longer reaches the fault meets
// a failure at every call it makes.
class FaultInjector {
public:
    enum class Persistence {
        Once,      // only the Nth call fails, as after a passing glitch
        FromThenOn // the Nth call and every one after it fail, as on a disk that has died
    };
    struct Plan {
        int failAt = 1;
        int error = EIO;
        Persistence persistence = Persistence::Once;
        // Refuse unnamed temporary files, as a file system without them does, so that the named
        // fallback is the one that runs. The refusal is no injected fault and is not counted.
        bool namedTemps = false;
    };

    explicit FaultInjector(const Plan& plan)
        : m_plan(plan)
    {
        orva::sys::setFaultHook([this](const char* call) { return onCall(call); });
    }
    ~FaultInjector() { orva::sys::setFaultHook({}); }
    FaultInjector(const FaultInjector&) = delete;
    FaultInjector& operator=(const FaultInjector&) = delete;

    // Counts calls without failing any (beyond the refusal of unnamed files when asked).
    static Plan counting(bool namedTemps) { return Plan{0, 0, Persistence::Once, namedTemps}; }

    int calls() const { return m_calls; }
    bool fired() const { return !m_failedCall.isEmpty(); }
    QString failedCall() const { return m_failedCall; }

private:
    int onCall(const char* call)
    {
        if (m_plan.namedTemps && std::strcmp(call, "open_tmpfile") == 0)
            return EOPNOTSUPP;
        ++m_calls;
        if (m_plan.failAt <= 0 || m_calls < m_plan.failAt)
            return 0;
        if (m_calls == m_plan.failAt) {
            m_failedCall = QString::fromLatin1(call);
            return m_plan.error;
        }
        return m_plan.persistence == Persistence::FromThenOn ? m_plan.error : 0;
    }

    Plan m_plan;
    int m_calls = 0;
    QString m_failedCall;
};
