<?php

namespace App\Model;

interface CustomerInterface
{
}
