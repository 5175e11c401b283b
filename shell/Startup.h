#pragma once

// The start-up sequence of the process, from the entry point to the event loop.

// The start-up driver: early start-up, then the framework's initialisation with the late start-up step,
// then the event loop until the application quits. Returns the exit status.
int _Main();
// Registers the framework's plug-ins, then makes the application object.
void _EarlyStartup();
// The program declares no document file types.
void _InitFileTypes();
// Creates, initialises and registers the application object.
void _NewAppInstance();
// The application object binds no menu handlers: they all belong to the timer window.
void _ApplicationAddMenuHandlers();
// Called once by the framework's initialisation: makes the default window.
void _LateStartup();
// Makes the timer window, the program's default window.
void _MakeDefaultView();

// For harnesses that drive the loop themselves: they call _EarlyStartup, hand App() and _LateStartup to the
// framework's start-up, and release the application object with this once the run has finished.
void _ReleaseAppInstance();
