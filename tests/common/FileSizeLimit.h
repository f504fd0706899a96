#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

/** While it lives, no file of this program grows past the limit: a write past it fails part way,
    as on a full disk ("file too large"), and the signal such a write raises is ignored. */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        ::getrlimit (RLIMIT_FSIZE, &previous);
        auto limit = previous;
        limit.rlim_cur = bytes;
        EXPECT_EQ (::setrlimit (RLIMIT_FSIZE, &limit), 0);
    }

    ~FileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    struct rlimit previous {};
    void (*previousHandler) (int) = nullptr;

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;
};
