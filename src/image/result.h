#pragma once

#include <QString>
#include <utility>

// The kinds of failure that callers answer differently; most need only the reason.
enum class FailureKind {
    Other,
    NotFound,      // nothing of that name: a file dialog's answer may have gone meanwhile
    Cancelled,     // the user said no (a question, the cable prompt); already told, if at all
    Contradiction, // the request contradicts itself (a model that the file's extension denies)
};

// Why something was not done: one line fit for a message, and its kind.
struct Failure {
    QString reason;
    FailureKind kind = FailureKind::Other;
};

// What a step returns that has nothing to hand back but that it was done.
struct Done {};

// "Done, or why not": what every file, transfer and backup step returns. Done holds what the
// step made (the bytes read, the path written); not done, the Failure, and value() is then T's
// empty value. A function returns a value or a Failure as it is, and a failure of one step is
// handed on as failure().
template <typename T = Done> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)), ok_(true) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }

    const T& value() const { return value_; }
    T& value() { return value_; }

    // Only when not ok().
    const Failure& failure() const { return failure_; }
    const QString& error() const { return failure_.reason; }
    FailureKind kind() const { return failure_.kind; }

private:
    T value_{};
    Failure failure_;
    bool ok_ = false;
};

inline Result<> done() {
    return Done{};
}
