#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// Why a step failed: a kind the caller can act on, and the readable text it shows or logs
// behind its own message (a server's reply, a transport's or the file system's error).
struct Failure
{
    enum class Kind {
        InvalidRequest,  // refused before any work (missing host, unsafe name)
        LocalFile,       // a local file could not be read, written or put in place
        Network,         // no network, connect, time-out, connection closed
        Tls,             // TLS unavailable or handshake refused
        InvalidReply,    // a server's reply that does not follow its protocol
        UnexpectedReply, // a server's reply that refuses the step
        Data,            // a file or database whose content is not what the step needs
    };

    Kind kind = Kind::InvalidRequest;
    QString text;
};

// The result of a step that gives a value: the value, or why there is none. A caller that
// lets a failure pass says so, with why beside it:
//
//     // A failed upload keeps its rows for the next one.
//     static_cast<void>(application.sendStatistics());
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(Failure failure)
        : m_value(std::move(failure))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }

    const T &value() const { return std::get<T>(m_value); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    const Failure &failure() const { return std::get<Failure>(m_value); }

private:
    std::variant<T, Failure> m_value;
};

// The result of a step that gives nothing back: done, or why not.
template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure)
        : m_failure(std::move(failure))
    {
    }

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }

    const Failure &failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

using Status = Result<void>;

// Only whether a step that gives a value succeeded, and why not.
template<typename T>
Status statusOf(const Result<T> &result)
{
    return result ? Status() : Status(result.failure());
}
