// A source for targets whose code is all generated (the embedded resources); holds none.
