#pragma once

// A fault device for file writes: while it lives, the process cannot write a single byte into a
// regular file, the way a full disk refuses them (every write fails with EFBIG; SIGXFSZ is
// ignored meanwhile). Works for root too, unlike a read-only folder.
//
//   { DiskRefusesBytes refusing; QVERIFY(!store.write(bytes)); }

#include <csignal>
#include <sys/resource.h>

class DiskRefusesBytes
{
public:
    DiskRefusesBytes()
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskRefusesBytes()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    DiskRefusesBytes(const DiskRefusesBytes &) = delete;
    DiskRefusesBytes &operator=(const DiskRefusesBytes &) = delete;

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};
