#include "engine/TextStore.h"

#include <gtest/gtest.h>
