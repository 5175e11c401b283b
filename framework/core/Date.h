#pragma once

namespace fw {

// An instant on the framework's date scale: seconds since 1970-01-01 00:00 UTC, with fractions.
// Hour, Minute and Second are those of the count itself in UTC, so an instant of n seconds reads
// (n div 3600) mod 24, (n div 60) mod 60 and n mod 60. The user's time zone plays no part.
class Date {
public:
    // The current wall instant.
    Date();
    explicit Date(double totalSeconds)
        : m_total(totalSeconds)
    {
    }

    double TotalSeconds() const { return m_total; }
    void SetTotalSeconds(double seconds) { m_total = seconds; }

    int Hour() const;
    int Minute() const;
    int Second() const;

private:
    double m_total;
};

} // namespace fw
