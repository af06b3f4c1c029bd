#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A native alert: a title, a message and one or two buttons.
struct Alert
{
    QString title;
    QString message;
    QStringList buttons;
};

// Shows native alerts. show() returns at once; the answer comes later with the index of the
// button pressed (0 for the first), or Dismissed when the alert was closed without a button.
class Alerts
{
public:
    using Answer = std::function<void(int buttonIndex)>;
    static constexpr int Dismissed = -1;

    virtual ~Alerts() = default;
    virtual void show(const Alert &alert, Answer answer) = 0;
};
