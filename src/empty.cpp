// Lets a library be declared before its first routine exists.
