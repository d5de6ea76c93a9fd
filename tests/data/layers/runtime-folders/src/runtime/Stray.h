#pragma once

// a file of the runtime outside every folder of it
