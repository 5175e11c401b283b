#!/bin/sh
# Run once when a countdown reaches zero, right after the timer window has come forward. Whatever it
# prints is its result text, which the timer does not use. Keep it quick: the alarm waits for it.
echo "time is up"
exit 0
