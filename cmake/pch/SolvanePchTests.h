// The framework and test-framework headers that every test file includes, parsed once per build.
#pragma once

#include "SolvanePch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
