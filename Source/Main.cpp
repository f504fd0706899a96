/*
 * Provides the program's entry point, which creates and runs SolvaneApp.
 */
#include "app/SolvaneApp.h"

START_JUCE_APPLICATION (SolvaneApp)
