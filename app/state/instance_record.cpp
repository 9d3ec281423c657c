/*
 * Turns the record of a running instance into two lines of text and back, and reads it from the
 * data folder by passing the first chunk of the file to the parser, so that a missing, unreadable
 * or empty file gives nothing.
 */
#include "state/instance_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace tallyloom {

std::string InstanceRecord::text() const {
    return socketPath + "\n" + std::to_string(pid) + "\n";
}

std::optional<InstanceRecord> InstanceRecord::parse(std::string_view text) {
    const std::size_t end = text.find('\n');
    InstanceRecord record;
    record.socketPath = std::string(text.substr(0, end));
    if (record.socketPath.empty()) {
        return std::nullopt;
    }
    if (end != std::string_view::npos) {
        std::string_view rest = text.substr(end + 1);
        rest = rest.substr(0, rest.find('\n'));
        long long pid = 0;
        const auto [ptr, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // The whole line has to be a positive number: "12x", "-5" or an empty line leave pid at 0,
        // while the socket path still counts.
        if (error == std::errc() && ptr == rest.data() + rest.size() && pid > 0) {
            record.pid = static_cast<pid_t>(pid);
        }
    }
    return record;
}

std::optional<InstanceRecord> readInstanceRecord(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = dataFolder / kInstanceFileName;
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer, and O_NOFOLLOW makes it
    // fail on a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::string text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) < 0 && errno == EINTR) {
        }
        if (got > 0) {
            text.assign(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return InstanceRecord::parse(text);
}

} // namespace tallyloom
